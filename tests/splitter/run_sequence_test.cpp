#include "chow43/run_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::crlf;
using testing::FakeMachine;

// PC text attribute bytes, with background in the high four bits and foreground in the low four.
// 0x13 is foreground 3 on background 1, the pair run() passes to set_colours before converting.
constexpr std::uint8_t kCyanOnBlue = 0x13;
constexpr std::uint8_t kBrightWhiteOnBlue = 0x1F;
constexpr std::uint8_t kBrightWhiteOnBlack = 0x0F;
// The content given to every intermediate file, so each converter opens a file that holds only its
// closing line.
const std::string kClosingLine = "\r\r\n";
// Three CR LF lines written as CHOW.CFG, so the program finds an options file to read.
const std::string kOptionFour = "0\r\n1\r\n0\r\n";

// Answers every key wait at once and keeps the screen as it stood at the
// first one, attributes and cursor included.
class KeyWithSnapshot : public Keyboard {
 public:
  // The screen is held by reference, so it must outlive this keyboard.
  explicit KeyWithSnapshot(const TextScreen& screen) : screen_(screen) {}
  std::string read_key() override {
    // Copies the screen only on the first call, while the optional is still empty. Later keys
    // leave the snapshot alone.
    if (!at_first_wait) at_first_wait = screen_;
    ++keys_read;
    return "x";
  }
  // Returns at once so that a run never blocks waiting for a key.
  void wait_for_input() override {}
  void discard_waiting_keys() override {}

  // Stays empty if the program never reads a key, which the test asserts against.
  std::optional<TextScreen> at_first_wait;
  int keys_read = 0;

 private:
  const TextScreen& screen_;
};

// The second phase over files as the first phase leaves them, with the
// Vittles capture's colour (cyan on blue) still in force.
struct SecondPhase {
  // Members initialise in declaration order. The machine must come first because keyboard keeps a
  // reference to machine.screen and console is built from both.
  FakeMachine machine;
  KeyWithSnapshot keyboard{machine.screen};
  Console console{machine.screen, keyboard, machine.speaker, machine.display};

  // Writes the eight intermediate files and the options file before any run, so no converter meets
  // a missing file.
  SecondPhase() {
    for (const char* name : {"LARDERLY", "COMPCHEF", "MEALMAST", "MRS-MAST", "VITTLES", "OTHER",
                             "GRIDDLE", "IMPORT.MMF"}) {
      machine.put_file(name, kClosingLine);
    }
    machine.put_file("CHOW.CFG", kOptionFour);
  }

  // Runs under the name CHOW43 with fatal status 255. The body sets cyan on blue before
  // converting, and the frame is expected to keep that colour.
  int run() {
    Program program("CHOW43", 255, console, *machine.files);
    return program.run([](Program& p) {
      p.console().set_colours(3, 1);
      run_conversions(p);
    });
  }
};

struct Label {
  int row;
  std::string text;
};

// One converter count label on each odd row from 5 to 17, each written from column 28.
const std::vector<Label> kLabels = {
    {5, "CompuChef recipes converted"},      {7, "MealMaster Recipes 6.2 & ABOVE"},
    {9, "MealMaster Recipes LESS than 6.2"}, {11, "MRS recipes converted"},
    {13, "OTHER recipes converted"},         {15, "Griddle recipes converted"},
    {17, "Vittles recipes converted"},
};

// The expected 25 by 80 text of the converter screen: a frame of single-byte line characters over
// columns 20 to 61 and rows 4 to 18, the labels inside it, and the prompt on row 19. put turns
// 1-based row and column into string indexes. It replaces exactly text.size() characters, so every
// row stays 80 wide.
std::vector<std::string> converter_screen_picture() {
  std::vector<std::string> rows(kRows, std::string(kColumns, ' '));
  auto put = [&rows](int row, int column, const std::string& text) {
    rows[row - 1].replace(static_cast<std::size_t>(column - 1), text.size(), text);
  };
  put(4, 20, "\xDA" + std::string(40, '\xC4') + "\xBF");
  for (int row = 5; row <= 17; ++row) put(row, 20, "\xB3" + std::string(40, ' ') + "\xB3");
  put(18, 20, "\xC0" + std::string(40, '\xC4') + "\xD9");
  for (const Label& label : kLabels) put(label.row, 28, label.text);
  put(19, 26, "Press any key to Exit to DOS");
  return rows;
}

// True only on cells holding label or prompt text. On row 19 that is columns 26 to 53, the 28
// characters of the prompt. Blanks after a label stay in the frame's colour.
bool in_label_or_prompt(int row, int column) {
  if (row == 19) return column >= 26 && column < 26 + 28;
  for (const Label& label : kLabels) {
    if (label.row == row) return column >= 28 && column < 28 + static_cast<int>(label.text.size());
  }
  return false;
}

TEST(RunConversions, ConverterScreenAtTheKeyWaitThenACleanEnd) {
  SecondPhase phase;
  // An export already ending in an end marker. The test checks that it comes through unchanged.
  phase.machine.put_file("MM2LDOUT", "-End Recipe Export-\r\n");

  EXPECT_EQ(phase.run(), 0);

  // Asserted first, because without a key wait there is no snapshot to dereference.
  ASSERT_TRUE(phase.keyboard.at_first_wait.has_value());
  const TextScreen& shown = *phase.keyboard.at_first_wait;
  const std::vector<std::string> picture = converter_screen_picture();
  for (int row = 1; row <= kRows; ++row) {
    // Compares the full 80-character rows, trailing blanks included, so a stray character past the
    // frame also fails.
    EXPECT_EQ(row_text(shown, row), picture[row - 1]) << "row " << row;
  }
  // The frame keeps the last capture's colour; the converters and the
  // prompt write in bright white.
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ASSERT_EQ(attr_at(shown, row, column),
                in_label_or_prompt(row, column) ? kBrightWhiteOnBlue : kCyanOnBlue)
          << "row " << row << ", column " << column;
    }
  }
  // The cursor is hidden during the wait. Exactly one key read and one display snapshot show the
  // program waited for input once.
  EXPECT_FALSE(shown.cursor().visible);
  EXPECT_EQ(phase.keyboard.keys_read, 1);
  EXPECT_EQ(phase.machine.display.snapshots_before_input.size(), 1u);

  // The last screen: cleared to bright white on black, cursor shown at the top left.
  for (const Cell& cell : phase.machine.screen.cells()) {
    // Every cell is a blank in bright white on black.
    ASSERT_EQ(cell, (Cell{' ', kBrightWhiteOnBlack}));
  }
  const Cursor& cursor = phase.machine.screen.cursor();
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.row, 1);
  EXPECT_EQ(cursor.column, 1);

  // These exports are created even with no records to write, and they are left empty.
  for (const char* name : {"CC2LDOUT", "MR2LDOUT", "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"}) {
    EXPECT_EQ(phase.machine.file(name), "") << name;
  }
  // MM2LDOUT was not emptied, so its earlier bytes remain.
  EXPECT_EQ(phase.machine.file("MM2LDOUT"), "-End Recipe Export-\r\n");
  EXPECT_EQ(phase.machine.file("LARDERLY"), kClosingLine);
}

// Stale exports from an earlier run are emptied, while MM2LDOUT keeps its earlier content and both
// Meal-Master converters append after it.
TEST(RunConversions, ExportFilesOfAnEarlierRunAreReplacedExceptMealMasters) {
  SecondPhase phase;
  for (const char* name : {"CC2LDOUT", "MR2LDOUT", "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"}) {
    phase.machine.put_file(name, "stale\r\n");
  }
  // The importable record's title "pea SOUP" is expected as "Pea Soup", and its Categories line as
  // Keywords.
  phase.machine.put_file("IMPORT.MMF",
                         crlf({"----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3",
                               "", "     Title: pea SOUP", "Categories: Soups", "  Servings: 4",
                               " 1 c peas", std::string(79, '-')}) +
                             kClosingLine);
  // A v6.14 extract header, read by the older layout's converter.
  phase.machine.put_file(
      "MEALMAST",
      crlf({"------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------", "",
            "     Title: BEAN dip", "Categories: Dips", "  1 c beans", std::string(77, '-')}) +
          kClosingLine);
  // Earlier content that must survive at the head of the file.
  phase.machine.put_file("MM2LDOUT", crlf({"earlier run"}));

  EXPECT_EQ(phase.run(), 0);

  for (const char* name : {"CC2LDOUT", "MR2LDOUT", "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"}) {
    EXPECT_EQ(phase.machine.file(name), "") << name;
  }
  // Each Meal-Master converter's file is closed before the next appends, so
  // the importable record lands first and the older layout's after it.
  EXPECT_EQ(phase.machine.file("MM2LDOUT"),
            crlf({"earlier run",
                  "-Begin Recipe Export- Larderly version 0.96 Beta A", "", "Title: Pea Soup",
                  "Keywords: Soups", "  Servings: 4", " 1 c peas", "-End Recipe Export-",
                  "-Begin Recipe Export- Larderly version 0.96 Beta A", "", "Title: Bean Dip",
                  "Keywords: Dips", "  1 c beans", "-End Recipe Export-"}));
}

}  // namespace
}  // namespace chow
