/*
 * Draws chowcfg's option screen, reads one key and writes the matching flags to the options file.
 * It also maps an option key to its flags and writes them without the screen. One table of options
 * supplies the screen rows, the accepted keys and the flags, so drawing, key lookup and
 * casing_option cannot disagree.
 */
#include "config/configuration.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "casing/casing.h"

namespace chow {

namespace {

constexpr int kForeground = colour::kBrightWhite, kBackground = colour::kBlue;
constexpr int kBlockStart = 0, kBlockStop = 7;
constexpr int kLabelColumn = 11, kExampleColumn = 27;
constexpr int kAnswerRow = 22, kAnswerColumn = 19;

// One screen choice: the key that selects it, where its texts go, and the flags written when it is
// chosen.
struct CasingOption {
  char key;
  int row;  // of the label and the keyword example; the title example is one row above
  std::string_view label;
  std::string_view title_example;
  std::string_view keyword_example;
  CasingFlags flags;
};

// One row per choice on the screen. A new option needs a free key, three rows
// inside the examples frame (grow the frame with it) and its three flags.
constexpr std::array<CasingOption, 5> kOptions{{
    {'1', 8, "Option [1] - ", "Title: RECIPE NAME", "Keywords: CAKE, CHOCOLATE", {1, 1, 0}},
    {'2', 11, "Option [2] - ", "Title: RECIPE NAME", "Keywords: cake, chocolate", {1, 0, 0}},
    {'3', 14, "Option [3] - ", "Title: RECIPE NAME", "Keywords: Cake, Chocolate", {1, 0, 1}},
    {'4', 17, "Option [4] - ", "Title: Recipe Name", "Keywords: Cake, Chocolate", {0, 1, 0}},
    {'5', 20, "Option [5] - ", "Title: Recipe Name", "Keywords: cake, chocolate", {0, 0, 0}},
}};

struct PlacedText {
  int row;
  int column;
  std::string_view text;
};

constexpr std::array<PlacedText, 3> kHeadings{{
    {2, 20, "Recipe Extraction Program Configuration"},
    {4, 8, "Examine the examples below and select how you want the conversion"},
    {5, 5, "program to format your recipes when they are changed to Larderly format."},
}};
constexpr PlacedText kSelectPrompt{22, 18, "[ ] <----- SELECT OPTION"};

void put_line_at(Console& console, const PlacedText& placed) {
  console.move_cursor(placed.row, placed.column);
  console.put_line(placed.text);
}

// The cursor ends at column 19 of row 22, one right of the prompt's "[" at column 18, so the key's
// echo falls inside the brackets.
void draw_configuration_screen(Console& console) {
  console.set_cursor(true, kBlockStart, kBlockStop);
  console.set_colours(kForeground, kBackground);
  console.clear_screen();
  console.draw_box(1, 3, 18, 60);
  for (const PlacedText& heading : kHeadings) put_line_at(console, heading);
  console.draw_box(6, 21, 24, 54);
  for (const CasingOption& option : kOptions) {
    put_line_at(console, {option.row, kLabelColumn, option.label});
    put_line_at(console, {option.row - 1, kExampleColumn, option.title_example});
    put_line_at(console, {option.row, kExampleColumn, option.keyword_example});
  }
  put_line_at(console, kSelectPrompt);
  console.move_cursor(kAnswerRow, kAnswerColumn);
  console.set_cursor(true, kBlockStart, kBlockStop);
}

// Only a one-character string can match, so "3" finds the third entry, while "" or "33" find
// nothing.
const CasingOption* option_for_key(std::string_view key) {
  if (key.size() != 1) return nullptr;
  for (const CasingOption& option : kOptions) {
    if (option.key == key[0]) return &option;
  }
  return nullptr;
}

// An empty read means no key yet. The loop waits for input and tries again, so it returns only a
// non-empty key.
std::string next_key(Console& console) {
  for (;;) {
    std::string key = console.read_key();
    if (!key.empty()) return key;
    console.wait_for_input();
  }
}

}  // namespace

void run_configuration(Program& program) {
  Console& console = program.console();
  // Created before anything is shown: whatever the user does next, the old
  // choice is gone, and leaving without a new one leaves the file empty.
  std::unique_ptr<TextWriter> options_file = program.files().create(kOptionsFileName);
  draw_configuration_screen(console);

  const std::string key = next_key(console);
  // A key that matches writes its three flags into the file created above before the program ends.
  if (const CasingOption* option = option_for_key(key)) {
    write_options(*options_file, option->flags);
    program.end(0);
  }
  // This is reached for a key that matches no option. The options file stays as created, so it is
  // empty, and the screen is cleared before the end.
  program.close_all_files();
  console.clear_screen();
  program.end(0);
}

// Uses the same single-character lookup as the screen, so only the table's keys yield flags.
std::optional<CasingFlags> casing_option(std::string_view key) {
  if (const CasingOption* option = option_for_key(key)) return option->flags;
  return std::nullopt;
}

// Creating, writing, closing and settling all sit inside the try. A FileError from any step prints
// its text and place on `err` and returns 1, and full success returns 0.
int write_casing_option(FileSystem& files, const CasingFlags& flags, std::ostream& err) {
  try {
    std::unique_ptr<TextWriter> options_file = files.create(kOptionsFileName);
    write_options(*options_file, flags);
    files.close_all();
    files.settle();
    return 0;
  } catch (const FileError& error) {
    err << "chowcfg: " << error.text() << " (" << error.place() << ")\n";
    return 1;
  }
}

}  // namespace chow
