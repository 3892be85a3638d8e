/*
 * Checks each of the eight error screens cell by cell against a hand-drawn copy. Each builder
 * fills a Picture with put and frame, names the rectangles drawn in the box colour and gives the
 * cursor row the screen must end on. The test runs show_error_screen in a FakeMachine after
 * setting a colour and writing a file. It then compares every row's text, every cell's attribute,
 * the cursor, the falling series of speaker tones, and that no key was read and the file kept its
 * line.
 */
#include "splitter/error_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::FakeMachine;

constexpr std::uint8_t kYellowOnBlue = 0x1E;
constexpr std::uint8_t kLightRedOnBlue = 0x1C;

// A screen drawn by hand: 25 blank rows of 80 columns, a frame and texts.
struct Picture {
  // Every picture starts as kRows rows of kColumns blanks, so a comparison also covers the cells
  // the screen must leave blank.
  std::vector<std::string> rows = std::vector<std::string>(kRows, std::string(kColumns, ' '));

  // Rows and columns are 1-based, as on the screen: put(3, 21, text) overwrites rows[2] from index
  // 20. Text must end by column kColumns, or the row grows longer than the screen row it is
  // compared with.
  void put(int row, int column, const std::string& text) {
    rows[row - 1].replace(static_cast<std::size_t>(column - 1), text.size(), text);
  }
  // The inner width is right - left - 1, so frame(4, 22, 12, 65) gives 52 fill bytes between two
  // corners, spanning columns 12 to 65, with side rows 5 to 21.
  void frame(int top, int bottom, int left, int right) {
    const std::size_t inner = static_cast<std::size_t>(right - left - 1);
    put(top, left, "\xDA" + std::string(inner, '\xC4') + "\xBF");
    for (int row = top + 1; row < bottom; ++row) {
      put(row, left, "\xB3" + std::string(inner, ' ') + "\xB3");
    }
    put(bottom, left, "\xC0" + std::string(inner, '\xC4') + "\xD9");
  }
};

// Bounds are inclusive on all four sides, matching the columns frame covers.
struct Rect {
  int top, bottom, left, right;
  bool holds(int row, int column) const {
    return row >= top && row <= bottom && column >= left && column <= right;
  }
};

struct ExpectedScreen {
  ErrorScreen screen;
  const char* name;
  Picture picture;
  Rect box;
  // For CompuChef, {3, 3, 21, 53} is the 33-character title put at row 3, column 21, which ends at
  // 21 + 33 - 1 = 53.
  Rect title;  // the title's row and columns
  // In all eight cases this is the row just below the screen's last line of text, with column 1
  // checked separately.
  int cursor_row;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const ExpectedScreen& expected, std::ostream* out) { *out << expected.name; }

// Every screen is drawn naming line 1234.
ExpectedScreen compuchef() {
  Picture p;
  p.put(3, 21, "-=< ERROR IN COMPUCHEF RECIPE >=-");
  p.frame(4, 22, 12, 65);
  p.put(5, 16, "We have a problem with a CompChef Recipe.");
  // The dash row is as long as the line above it: "We have a problem with a CompChef Recipe." has
  // 41 characters.
  p.put(6, 16, std::string(41, '-'));
  p.put(8, 16, "There are three possibilites for this error:");
  p.put(10, 16, "1)  The recipe is longer than 200 lines, or");
  p.put(12, 16, "2)  The program failed to locate the correct");
  p.put(13, 16, "    termination code, which is '    *** Recipe '");
  p.put(15, 16, "3)  OR the complete recipe has an extra space");
  p.put(16, 16, "    in COLUMN 1 of each line of the Recipe.");
  p.put(18, 16, "This recipe starts on line 1234  in your");
  p.put(19, 16, "INPUT text file.  Use your text editor to fix");
  p.put(20, 16, "the problem.");
  // The box rectangle repeats the frame's arguments, so every frame cell and everything inside it
  // must carry the box colour.
  return {ErrorScreen::kCompuChef, "CompuChef", p, {4, 22, 12, 65}, {3, 3, 21, 53}, 21};
}

ExpectedScreen mealmaster_column() {
  Picture p;
  p.put(4, 19, "-=< ERROR FOUND IN A MEALMASTER RECIPE >=-");
  p.frame(6, 18, 9, 69);
  p.put(8, 13, "Found text in column 1 & 2 of MealMaster Recipe.");
  p.put(9, 13, "This recipe will not import into MealMaster!");
  p.put(10, 13, std::string(44, '-'));
  p.put(12, 13, "You must edit this recipe and correct the wordwrap");
  p.put(13, 13, "problem that is causing characters to show up in the");
  p.put(14, 13, "first two characters of LINE 1234 , these two must be");
  p.put(15, 13, "blank characters.  Use your text editor to correct");
  p.put(16, 13, "the error in this MealMaster recipe.");
  return {ErrorScreen::kMealMasterColumn, "MealMasterColumn", p, {6, 18, 9, 69}, {4, 4, 19, 60}, 17};
}

ExpectedScreen mealmaster() {
  Picture p;
  p.put(1, 20, "-=< ERROR FOUND IN MEALMASTER RECIPE >=-");
  p.frame(2, 23, 10, 68);
  p.put(3, 13, "We have a problem with a MealMaster Recipe.");
  p.put(4, 13, std::string(43, '-'));
  p.put(6, 13, "There are two possibilites for this error:");
  p.put(8, 13, " 1)  The recipe is longer than 200 lines, or");
  p.put(10, 13, " 2)  The program failed to locate the correct");
  p.put(11, 13, "     termination code, which is a string of dashes");
  p.put(12, 13, "     out to Column 78.  The first 3 characters need");
  p.put(13, 13, "     not be dashes, they can be any characters.");
  p.put(15, 13, "Please read the .DOC file for the strict format");
  p.put(16, 13, "requirements for Meal Master Recipes.  Additional");
  p.put(17, 13, "editing will be required before being able to import");
  p.put(18, 13, "these recipes into the MealMaster program.");
  p.put(20, 13, "This recipe starts on line 1234  in your");
  p.put(21, 13, "INPUT text file.  Use your text editor to fix");
  p.put(22, 13, "the problem.");
  return {ErrorScreen::kMealMaster, "MealMaster", p, {2, 23, 10, 68}, {1, 1, 20, 59}, 23};
}

ExpectedScreen mrs() {
  Picture p;
  p.put(1, 19, "-=< ERROR IN MRS: TYPE RECIPE >=-");
  p.frame(2, 22, 10, 66);
  p.put(4, 14, "We have a problem with an MRS: Recipe.");
  p.put(5, 14, std::string(38, '-'));
  p.put(7, 14, "There are two possibilites for this error:");
  p.put(9, 14, "1)  The recipe is longer than 200 lines, or");
  p.put(11, 14, "2)  The program failed to locate the correct");
  p.put(12, 14, "    termination code, which is '--- '");
  p.put(14, 14, "NOTE: Some EchoMail systems have Tear lines that");
  p.put(15, 14, "DO NOT have a space after the third '-', you");
  p.put(16, 14, "might have to enter a space to eliminate the error.");
  p.put(18, 14, "This recipe starts on line 1234  in your");
  p.put(19, 14, "INPUT text file.  Use your text editor to fix");
  p.put(20, 14, "the problem.");
  return {ErrorScreen::kMrs, "Mrs", p, {2, 22, 10, 66}, {1, 1, 19, 51}, 21};
}

ExpectedScreen other() {
  Picture p;
  p.put(2, 23, "-=< ERROR IN OTHER TYPE RECIPE >=-");
  p.frame(4, 20, 15, 64);
  p.put(6, 18, "We seem have a problem with an OTHER Recipe.");
  p.put(7, 18, std::string(44, '-'));
  p.put(9, 18, " There are two possibilites for this error:");
  p.put(11, 18, " 1)  The recipe is longer than 200 lines, or");
  p.put(13, 18, " 2)  The program failed to locate the correct");
  p.put(14, 18, "     termination code, which is '---End'.");
  p.put(16, 18, "This recipe starts on line 1234  in your");
  p.put(17, 18, "INPUT text file. Use your text editor to fix");
  p.put(18, 18, "the problem.");
  return {ErrorScreen::kOther, "Other", p, {4, 20, 15, 64}, {2, 2, 23, 56}, 19};
}

ExpectedScreen larderly() {
  Picture p;
  p.put(3, 23, "-=< ERROR IN LARDERLY RECIPE >=-");
  p.frame(4, 20, 14, 63);
  p.put(6, 17, "We have a problem with a Larderly Recipe.");
  p.put(7, 17, std::string(41, '-'));
  p.put(9, 17, "There are two possibilites for this error:");
  p.put(11, 17, "1)  The recipe is longer than 200 lines, or");
  p.put(13, 17, "2)  The program failed to locate the correct");
  p.put(14, 17, "    termination code, which is '-End'.");
  p.put(16, 17, "This recipe starts on line 1234  in your");
  p.put(17, 17, "INPUT text file. Use your text editor to fix");
  p.put(18, 17, "the problem.");
  return {ErrorScreen::kLarderly, "Larderly", p, {4, 20, 14, 63}, {3, 3, 23, 54}, 19};
}

ExpectedScreen griddle() {
  Picture p;
  p.put(2, 19, "-=< ERROR FOUND IN A GRIDDLE RECIPE >=-");
  p.frame(4, 20, 14, 64);
  p.put(6, 17, "We have a problem with a GRIDDLE type Recipe.");
  p.put(7, 17, std::string(45, '-'));
  p.put(9, 17, "There are two possibilites for this error:");
  p.put(11, 17, "1)  The recipe is longer than 200 lines, or");
  p.put(13, 17, "2)  The program failed to locate the correct");
  p.put(14, 17, "termination code, which is '--- '.");
  p.put(16, 17, "This recipe starts on line 1234  in your");
  p.put(17, 17, "INPUT text file.  Use your text editor to fix");
  p.put(18, 17, "the problem.");
  return {ErrorScreen::kGriddle, "Griddle", p, {4, 20, 14, 64}, {2, 2, 19, 57}, 19};
}

ExpectedScreen vittles() {
  Picture p;
  p.put(1, 18, "-=< ERROR FOUND IN VITTLES TYPE RECIPE >=-");
  p.frame(2, 22, 10, 66);
  p.put(4, 14, "We have a problem with a Vittles Recipe.");
  p.put(5, 14, std::string(40, '-'));
  p.put(7, 14, "There are two possibilites for this error:");
  p.put(9, 14, "1)  The recipe is longer than 200 lines, or");
  p.put(11, 14, "2)  The program failed to locate the correct");
  p.put(12, 14, "    termination code, which is '--- '");
  p.put(14, 14, "NOTE: Some EchoMail systems have Tear lines that");
  p.put(15, 14, "DO NOT have a space after the third '-', you");
  p.put(16, 14, "might have to enter a space to eliminate the error.");
  p.put(18, 14, "This recipe starts on line 1234  in your");
  p.put(19, 14, "INPUT text file.  Use your text editor to fix");
  p.put(20, 14, "the problem.");
  return {ErrorScreen::kVittles, "Vittles", p, {2, 22, 10, 66}, {1, 1, 18, 59}, 21};
}

// Each case carries its whole expected picture, so one test body serves all eight screens.
class ErrorScreenTest : public ::testing::TestWithParam<ExpectedScreen> {};

TEST_P(ErrorScreenTest, DrawsTheWholeScreenAfterTheAlarmAndEndsWithStatusZero) {
  const ExpectedScreen& expected = GetParam();
  FakeMachine machine;
  const int status = machine.run("CHOW43", 255, [&](Program& program) {
    // A capture's colour is in force when a screen is shown.
    program.console().set_colours(12, 1);
    // The file is created and written before the screen so the last check can show its content
    // survives the stop.
    auto larderly = program.files().create("LARDERLY");
    larderly->write_line("-Begin Recipe Export-");
    show_error_screen(program, expected.screen, 1234);
  });

  // An error screen still ends the run with status 0.
  EXPECT_EQ(status, 0);
  // Whole rows are compared as strings, so frame bytes, text placement and trailing blanks are
  // checked together.
  for (int row = 1; row <= kRows; ++row) {
    EXPECT_EQ(machine.row(row), expected.picture.rows[row - 1]) << "row " << row;
  }
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      // A cell belongs to the drawn area if it lies in the box or in the title row's span; every
      // other cell must keep kLightRedOnBlue.
      const bool drawn = expected.box.holds(row, column) || expected.title.holds(row, column);
      // ASSERT_EQ ends the test at the first wrong cell instead of reporting up to 2000 of them.
      ASSERT_EQ(attr_at(machine.screen, row, column), drawn ? kYellowOnBlue : kLightRedOnBlue)
          << "row " << row << ", column " << column;
    }
  }
  // The cursor is checked after the screen is drawn.
  EXPECT_EQ(machine.screen.cursor().row, expected.cursor_row);
  EXPECT_EQ(machine.screen.cursor().column, 1);

  // There are 101 tones because the frequency falls from 2000 to 1000 inclusive in steps of 10.
  ASSERT_EQ(machine.speaker.tones.size(), 101u);
  for (std::size_t index = 0; index < 101; ++index) {
    // For example, index 0 gives 2000 and index 100 gives 1000.
    const int frequency = 2000 - 10 * static_cast<int>(index);
    EXPECT_EQ(machine.speaker.tones[index].frequency, frequency);
    // The duration is 300 / frequency ticks: 0.15 for the first tone and 0.3 for the last.
    // EXPECT_FLOAT_EQ allows for float rounding.
    EXPECT_FLOAT_EQ(machine.speaker.tones[index].duration_ticks, 300.0f / frequency);
  }

  // The program ends at once: no key is awaited, and what was written stays.
  EXPECT_EQ(machine.keyboard.keys_read(), 0);
  // No screen was captured while waiting for input, so the screen is not held for a keypress.
  EXPECT_TRUE(machine.display.snapshots_before_input.empty());
  // write_line's CR LF ending is still in the file, so the stop leaves the written line in place.
  EXPECT_EQ(machine.file("LARDERLY"), "-Begin Recipe Export-\r\n");
}

INSTANTIATE_TEST_SUITE_P(AllEight, ErrorScreenTest,
                         ::testing::Values(compuchef(), mealmaster_column(), mealmaster(), mrs(),
                                           other(), larderly(), griddle(), vittles()),
                         [](const ::testing::TestParamInfo<ExpectedScreen>& info) {
                           // Each case's name becomes its test name, so names must stay unique and
                           // usable as identifiers.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace chow
