/*
 * Runs the chowcfg configuration screen on a FakeMachine and checks what one key press leaves
 * behind: the options file, the text of each row, every cell's attribute and the cursor. Option
 * keys 1 to 5 write their triple and leave the screen as drawn; any other key empties the file and
 * clears the screen. A file that cannot be created stops the program before anything is drawn. The
 * CasingOption tests drive casing_option and write_casing_option directly and compare their file
 * with the one the key path writes.
 */
#include "config/configuration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/frame_picture.h"
#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::FakeMachine;
using testing::frame_picture;

// The expected screen as 25 rows, the last three blank.
const std::vector<std::string> kConfigurationScreen = frame_picture({
    "                 ┌─────────────────────────────────────────┐",
    "                 │ Recipe Extraction Program Configuration │",
    "                 └─────────────────────────────────────────┘",
    "       Examine the examples below and select how you want the conversion",
    "    program to format your recipes when they are changed to Larderly format.",
    "                       ┌─────────────────────────────┐",
    "                       │  Title: RECIPE NAME         │",
    "          Option [1] - │  Keywords: CAKE, CHOCOLATE  │",
    "                       │                             │",
    "                       │  Title: RECIPE NAME         │",
    "          Option [2] - │  Keywords: cake, chocolate  │",
    "                       │                             │",
    "                       │  Title: RECIPE NAME         │",
    "          Option [3] - │  Keywords: Cake, Chocolate  │",
    "                       │                             │",
    "                       │  Title: Recipe Name         │",
    "          Option [4] - │  Keywords: Cake, Chocolate  │",
    "                       │                             │",
    "                       │  Title: Recipe Name         │",
    "          Option [5] - │  Keywords: cake, chocolate  │",
    "                       └─────────────────────────────┘",
    "                 [ ] <----- SELECT OPTION",
    "",
    "",
    "",
});

// The attribute each cell of the drawn screen carries, checked cell by cell.
constexpr std::uint8_t kBrightWhiteOnBlue = 0x1F;
const std::string kOldChoice = "1\r\n1\r\n0\r\n";

// Runs the configuration through the machine with chowcfg's module name and fatal status,
// returning the exit status.
int run_chowcfg(FakeMachine& machine) {
  return machine.run(kChowcfgName, kChowcfgFatalStatus, run_configuration);
}

// ASSERT_EQ returns from this helper at the first wrong cell, so one bad screen reports one
// failure instead of one for each of the 2000 cells.
void expect_attribute_everywhere(const TextScreen& screen, std::uint8_t attribute) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      ASSERT_EQ(attr_at(screen, row, column), attribute) << "row " << row << ", column " << column;
    }
  }
}

void expect_cursor_in_the_brackets(const Cursor& cursor) {
  EXPECT_EQ(cursor.row, 22);
  EXPECT_EQ(cursor.column, 19);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.start_line, 0);
  EXPECT_EQ(cursor.stop_line, 7);
}

// The file starts with two groups of three numbers. After the key it holds only the new group, so
// the file is replaced, not appended to.
TEST(Configuration, AnOptionKeyWritesItsFlagsAndLeavesTheScreenAsDrawn) {
  struct OptionCase {
    std::string key;
    std::string file;
  };
  const OptionCase cases[] = {
      {"1", "1\r\n1\r\n0\r\n"}, {"2", "1\r\n0\r\n0\r\n"}, {"3", "1\r\n0\r\n1\r\n"},
      {"4", "0\r\n1\r\n0\r\n"}, {"5", "0\r\n0\r\n0\r\n"},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE("key " + c.key);
    FakeMachine machine;
    machine.put_file("CHOW.CFG", "0\r\n0\r\n1\r\n0\r\n0\r\n1\r\n");
    machine.keyboard.push(c.key);
    EXPECT_EQ(run_chowcfg(machine), 0);
    EXPECT_EQ(machine.file("CHOW.CFG"), c.file);
    EXPECT_EQ(machine.rows(), kConfigurationScreen);
    expect_attribute_everywhere(machine.screen, kBrightWhiteOnBlue);
    expect_cursor_in_the_brackets(machine.screen.cursor());
  }
}

// Frame cells are compared as code page 437 byte values. Cell 25,80 lies outside all text but is
// still blue.
TEST(Configuration, FrameAndTextCellsAreBrightWhiteOnBlue) {
  FakeMachine machine;
  machine.keyboard.push("5");
  run_chowcfg(machine);
  const struct {
    int row, column;
    std::uint8_t character;
  } cells[] = {
      {1, 18, 218}, {1, 60, 191}, {3, 18, 192}, {3, 60, 217},    // heading frame
      {6, 24, 218}, {21, 54, 217}, {14, 24, 179}, {6, 30, 196},  // examples frame
      {2, 20, 'R'}, {8, 11, 'O'}, {20, 27, 'K'}, {22, 18, '['},  // texts
      {25, 80, ' '},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    EXPECT_EQ(machine.screen.cell(c.row, c.column), (Cell{c.character, kBrightWhiteOnBlue}));
  }
}

// Extended keys arrive as a zero byte followed by a second byte. Every key here, as well as Esc,
// digits outside 1 to 5, letters and Enter, truncates the old file and leaves a blank screen with
// the cursor at the top left.
TEST(Configuration, AnyOtherKeyLeavesAnEmptyFileAndAClearedBlueScreen) {
  const std::pair<const char*, std::string> cases[] = {
      {"Esc", "\x1b"},
      {"digit 6", "6"},
      {"digit 0", "0"},
      {"letter", "a"},
      {"Enter", "\r"},
      {"F1", std::string("\0;", 2)},
      {"arrow up", std::string("\0H", 2)},
  };
  for (const auto& [name, key] : cases) {
    SCOPED_TRACE(name);
    FakeMachine machine;
    machine.put_file("CHOW.CFG", kOldChoice);
    machine.keyboard.push(key);
    EXPECT_EQ(run_chowcfg(machine), 0);
    EXPECT_EQ(machine.file("CHOW.CFG"), "");
    EXPECT_EQ(machine.rows(), std::vector<std::string>(kRows));
    expect_attribute_everywhere(machine.screen, kBrightWhiteOnBlue);
    EXPECT_EQ(machine.screen.cursor().row, 1);
    EXPECT_EQ(machine.screen.cursor().column, 1);
  }
}

// Only the first waiting key is read, so "4" decides and "1" stays in the buffer.
TEST(Configuration, AKeyAlreadyWaitingIsTheAnswer) {
  FakeMachine machine;
  machine.keyboard.type("41");
  EXPECT_EQ(run_chowcfg(machine), 0);
  EXPECT_EQ(machine.file("CHOW.CFG"), "0\r\n1\r\n0\r\n");
  EXPECT_EQ(machine.keyboard.keys_read(), 1);
  EXPECT_EQ(machine.keyboard.keys_left(), 1u);
}

// The empty strings are reads that find no key. The program keeps reading until "2" arrives and
// uses up the whole script.
TEST(Configuration, ReadsAgainWhileNoKeyIsWaiting) {
  FakeMachine machine;
  machine.keyboard = ScriptedKeyboard({"", "", "", "2"});
  EXPECT_EQ(run_chowcfg(machine), 0);
  EXPECT_EQ(machine.file("CHOW.CFG"), "1\r\n0\r\n0\r\n");
  EXPECT_EQ(machine.keyboard.keys_left(), 0u);
}

// CHOW.CFG is a directory, so creating it fails. The run still ends with kChowcfgFatalStatus,
// which is 0, and the waiting key is discarded unread.
TEST(Configuration, AnOptionsFileThatCannotBeCreatedStopsBeforeAnythingIsDrawn) {
  FakeMachine machine;
  std::filesystem::create_directory(machine.dir / "CHOW.CFG");
  machine.keyboard.push("3");
  EXPECT_EQ(run_chowcfg(machine), kChowcfgFatalStatus);
  EXPECT_EQ(kChowcfgFatalStatus, 0);

  const std::vector<std::string> rows = machine.rows();
  EXPECT_NE(rows[0].find(" in module CHOWCFG at address "), std::string::npos) << rows[0];
  EXPECT_EQ(rows[1], "Hit any key to return to system");
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 2, rows.end()), std::vector<std::string>(23));
  // Still the colours of a fresh screen: neither the blue screen nor a frame was drawn.
  EXPECT_EQ(attr_at(machine.screen, 25, 80), Cell{}.attribute);
  EXPECT_TRUE(std::filesystem::is_directory(machine.dir / "CHOW.CFG"));
  EXPECT_EQ(machine.keyboard.keys_left(), 0u);  // the waiting "3" was dropped, not taken
}

// The file made without the screen must match the key path byte for byte, replace an older "1 1 1"
// file, print nothing and draw nothing.
TEST(CasingOption, WrittenWithoutTheScreenAsTheKeyWouldWriteIt) {
  const std::string keys[] = {"1", "2", "3", "4", "5"};
  for (const std::string& key : keys) {
    SCOPED_TRACE("option " + key);
    FakeMachine by_key;
    by_key.keyboard.push(key);
    ASSERT_EQ(run_chowcfg(by_key), 0);

    FakeMachine by_option;
    by_option.put_file("CHOW.CFG", "1\r\n1\r\n1\r\n");
    std::ostringstream err;
    const auto flags = casing_option(key);
    ASSERT_TRUE(flags.has_value());
    EXPECT_EQ(write_casing_option(*by_option.files, *flags, err), 0);
    EXPECT_EQ(by_option.file("CHOW.CFG"), by_key.file("CHOW.CFG"));
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(by_option.rows(), std::vector<std::string>(25)) << "something was drawn";
  }
  // casing_option accepts only the exact strings "1" to "5".
  for (const char* other : {"0", "6", "", "33", "a"}) EXPECT_FALSE(casing_option(other).has_value()) << other;
}

// Unlike the screen path, this failure returns status 1 and reports on the error stream with the
// program name in front and the failed step behind.
TEST(CasingOption, AFileThatCannotBeWrittenIsReportedWithStatusOne) {
  FakeMachine machine;
  std::filesystem::create_directory(machine.dir / "CHOW.CFG");
  std::ostringstream err;
  EXPECT_EQ(write_casing_option(*machine.files, *casing_option("3"), err), 1);
  EXPECT_TRUE(err.str().starts_with("chowcfg: ")) << err.str();
  EXPECT_TRUE(err.str().ends_with(" (create CHOW.CFG)\n")) << err.str();
  EXPECT_TRUE(std::filesystem::is_directory(machine.dir / "CHOW.CFG"));
}

}  // namespace
}  // namespace chow
