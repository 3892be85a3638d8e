/*
 * Draws the full-screen messages that stop the first phase. Each ErrorScreen value indexes a
 * static layout that holds a title with its position, a box, a text column and an ordered list of
 * body lines. show_error_screen sounds the alarm, sets yellow on blue, places the title and box,
 * then hands the layout to draw_lines. draw_lines writes text lines, hyphen rows sized from the
 * text line before them, and a line carrying the reported number; then the program ends.
 */
#include "splitter/error_screens.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace chow {

namespace {

// A text line, a row of hyphens as long as the text line above it, or the
// number line: its first part, the reported number, its second part.
enum class LineKind { kText, kDashes, kNumber };

// One row of a screen's body: text holds a text line or the part before the number, after_number
// is read only for a number line, and a dash line uses neither.
struct ScreenLine {
  int row;
  LineKind kind;
  std::string_view text = {};
  std::string_view after_number = {};
};

// Passed to draw_box in the order top, bottom, left, right.
struct Box {
  int top, bottom, left, right;
};

// The title is placed on its own row and column, while every body line starts at text_column on
// the row it names.
struct ScreenLayout {
  std::string_view title;
  int title_row;
  int title_column;
  Box box;
  int text_column;
  std::vector<ScreenLine> lines;
};

// Builders that keep the table readable; dashes leaves both texts empty because its length comes
// from the line drawn before it.
constexpr ScreenLine text(int row, std::string_view line) { return {row, LineKind::kText, line}; }
constexpr ScreenLine dashes(int row) { return {row, LineKind::kDashes}; }
constexpr ScreenLine number(int row, std::string_view before, std::string_view after) {
  return {row, LineKind::kNumber, before, after};
}

// The number line most screens share reads "This recipe starts on line", the number, then " in
// your", and the next row goes on with the input-file text.
constexpr std::string_view kStartsOnLine = "This recipe starts on line";
constexpr std::string_view kInYour = " in your";

// One entry per ErrorScreen, in the enum's order. Lines are drawn in the
// order listed; a dash line takes its length from the line listed before it.
const ScreenLayout kScreens[] = {
    // kCompuChef: title and box top are free to choose within rows 2 to 4;
    // the title sits on row 3 right above a box from row 4, as on the
    // Larderly screen.
    {"-=< ERROR IN COMPUCHEF RECIPE >=-", 3, 21, {4, 22, 12, 65}, 16,
     {text(5, "We have a problem with a CompChef Recipe."),
      dashes(6),
      text(8, "There are three possibilites for this error:"),
      text(10, "1)  The recipe is longer than 200 lines, or"),
      text(12, "2)  The program failed to locate the correct"),
      text(13, "    termination code, which is '    *** Recipe '"),
      text(15, "3)  OR the complete recipe has an extra space"),
      text(16, "    in COLUMN 1 of each line of the Recipe."),
      number(18, kStartsOnLine, kInYour),
      text(19, "INPUT text file.  Use your text editor to fix"),
      text(20, "the problem.")}},
    // kMealMasterColumn
    {"-=< ERROR FOUND IN A MEALMASTER RECIPE >=-", 4, 19, {6, 18, 9, 69}, 13,
     {text(8, "Found text in column 1 & 2 of MealMaster Recipe."),
      text(9, "This recipe will not import into MealMaster!"),
      dashes(10),
      text(12, "You must edit this recipe and correct the wordwrap"),
      text(13, "problem that is causing characters to show up in the"),
      number(14, "first two characters of LINE", ", these two must be"),
      text(15, "blank characters.  Use your text editor to correct"),
      text(16, "the error in this MealMaster recipe.")}},
    // kMealMaster
    {"-=< ERROR FOUND IN MEALMASTER RECIPE >=-", 1, 20, {2, 23, 10, 68}, 13,
     {text(3, "We have a problem with a MealMaster Recipe."),
      dashes(4),
      text(6, "There are two possibilites for this error:"),
      text(8, " 1)  The recipe is longer than 200 lines, or"),
      text(10, " 2)  The program failed to locate the correct"),
      text(11, "     termination code, which is a string of dashes"),
      text(12, "     out to Column 78.  The first 3 characters need"),
      text(13, "     not be dashes, they can be any characters."),
      text(15, "Please read the .DOC file for the strict format"),
      text(16, "requirements for Meal Master Recipes.  Additional"),
      text(17, "editing will be required before being able to import"),
      text(18, "these recipes into the MealMaster program."),
      number(20, kStartsOnLine, kInYour),
      text(21, "INPUT text file.  Use your text editor to fix"),
      text(22, "the problem.")}},
    // kMrs
    {"-=< ERROR IN MRS: TYPE RECIPE >=-", 1, 19, {2, 22, 10, 66}, 14,
     {text(4, "We have a problem with an MRS: Recipe."),
      dashes(5),
      text(7, "There are two possibilites for this error:"),
      text(9, "1)  The recipe is longer than 200 lines, or"),
      text(11, "2)  The program failed to locate the correct"),
      text(12, "    termination code, which is '--- '"),
      text(14, "NOTE: Some EchoMail systems have Tear lines that"),
      text(15, "DO NOT have a space after the third '-', you"),
      text(16, "might have to enter a space to eliminate the error."),
      number(18, kStartsOnLine, kInYour),
      text(19, "INPUT text file.  Use your text editor to fix"),
      text(20, "the problem.")}},
    // kOther
    {"-=< ERROR IN OTHER TYPE RECIPE >=-", 2, 23, {4, 20, 15, 64}, 18,
     {text(6, "We seem have a problem with an OTHER Recipe."),
      dashes(7),
      text(9, " There are two possibilites for this error:"),
      text(11, " 1)  The recipe is longer than 200 lines, or"),
      text(13, " 2)  The program failed to locate the correct"),
      text(14, "     termination code, which is '---End'."),
      number(16, kStartsOnLine, kInYour),
      text(17, "INPUT text file. Use your text editor to fix"),
      text(18, "the problem.")}},
    // kLarderly
    {"-=< ERROR IN LARDERLY RECIPE >=-", 3, 23, {4, 20, 14, 63}, 17,
     {text(6, "We have a problem with a Larderly Recipe."),
      dashes(7),
      text(9, "There are two possibilites for this error:"),
      text(11, "1)  The recipe is longer than 200 lines, or"),
      text(13, "2)  The program failed to locate the correct"),
      text(14, "    termination code, which is '-End'."),
      number(16, kStartsOnLine, kInYour),
      text(17, "INPUT text file. Use your text editor to fix"),
      text(18, "the problem.")}},
    // kGriddle
    {"-=< ERROR FOUND IN A GRIDDLE RECIPE >=-", 2, 19, {4, 20, 14, 64}, 17,
     {text(6, "We have a problem with a GRIDDLE type Recipe."),
      dashes(7),
      text(9, "There are two possibilites for this error:"),
      text(11, "1)  The recipe is longer than 200 lines, or"),
      text(13, "2)  The program failed to locate the correct"),
      text(14, "termination code, which is '--- '."),
      number(16, kStartsOnLine, kInYour),
      text(17, "INPUT text file.  Use your text editor to fix"),
      text(18, "the problem.")}},
    // kVittles
    {"-=< ERROR FOUND IN VITTLES TYPE RECIPE >=-", 1, 18, {2, 22, 10, 66}, 14,
     {text(4, "We have a problem with a Vittles Recipe."),
      dashes(5),
      text(7, "There are two possibilites for this error:"),
      text(9, "1)  The recipe is longer than 200 lines, or"),
      text(11, "2)  The program failed to locate the correct"),
      text(12, "    termination code, which is '--- '"),
      text(14, "NOTE: Some EchoMail systems have Tear lines that"),
      text(15, "DO NOT have a space after the third '-', you"),
      text(16, "might have to enter a space to eliminate the error."),
      number(18, kStartsOnLine, kInYour),
      text(19, "INPUT text file.  Use your text editor to fix"),
      text(20, "the problem.")}},
};

// Counts only: adding an ErrorScreen value without a layout fails to compile, but the entries'
// order against the enum is kept by hand.
static_assert(std::size(kScreens) == static_cast<std::size_t>(ErrorScreen::kVittles) + 1,
              "one layout per error screen");

// Walks the lines in table order and remembers the length of the last text line, so that a dash
// row underlines it exactly: on the CompuChef screen the 41-character line on row 5 gives 41
// hyphens on row 6. A number line leaves that length as it was, and a dash row placed before any
// text line draws nothing.
void draw_lines(Console& console, const ScreenLayout& layout, long long reported) {
  std::size_t previous_length = 0;
  for (const ScreenLine& line : layout.lines) {
    console.move_cursor(line.row, layout.text_column);
    switch (line.kind) {
      case LineKind::kText:
        console.put_line(line.text);
        previous_length = line.text.size();
        break;
      case LineKind::kDashes:
        console.put_line(std::string(previous_length, '-'));
        break;
      // The first part, the number and the second part are written in that order, and only the
      // last goes through put_line.
      case LineKind::kNumber:
        console.put_text(line.text);
        console.put_number(reported);
        console.put_line(line.after_number);
        break;
    }
  }
}

}  // namespace

void show_error_screen(Program& program, ErrorScreen screen, long long line_to_fix) {
  // The enum's value is the table index, so the table's order must match the enum's.
  const ScreenLayout& layout = kScreens[static_cast<int>(screen)];
  Console& console = program.console();
  // Colours are set before anything is drawn, so the title, the box and the body all come out
  // yellow on blue.
  console.alarm_sweep();
  console.set_colours(colour::kYellow, colour::kBlue);
  console.move_cursor(layout.title_row, layout.title_column);
  console.put_line(layout.title);
  // In every layout the title row lies above the box top, and each body row lies strictly between
  // the box's top and bottom, starting right of its left edge, so the box crosses none of the
  // text.
  console.draw_box(layout.box.top, layout.box.bottom, layout.box.left, layout.box.right);
  draw_lines(console, layout, line_to_fix);
  // Nothing follows: this call stops the run, which is what lets the header declare the function
  // noreturn.
  program.end(0);
}

}  // namespace chow
