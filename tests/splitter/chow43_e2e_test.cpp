// The built chow43 binary, run as a user runs it: in batch use with piped
// standard input and output, and in a real terminal (a private tmux server,
// or a pseudo-terminal) over the bundled sample.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/fake_machine.h"
#include "support/process.h"
#include "support/pty.h"
#include "support/tmux.h"

namespace chow {
namespace {

using testing::contains;
using testing::crlf;
using testing::read_bytes;
using testing::run_process;
using testing::TempDir;
using testing::TmuxTerminal;

const std::string kChow43 = std::string(CHOW_BINARY_DIR) + "/apps/chow43";
// Three parent_path steps climb from this source file's folder to the source root, so examples/ is
// found wherever the build directory is: for tests/splitter/x.cpp they give tests/splitter, then
// tests, then the root.
const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

// Every batch screen is this many rows: screens_of cuts the output into blocks of it, mismatches
// rejects any other size, and a cleared screen is this many empty rows.
constexpr int kRows = 25;
// The expected file bytes below depend on this configuration, e.g. "quick toast" in the input
// becomes "Quick Toast" in the intermediate file.
const std::string kOption4 = "0\r\n1\r\n0\r\n";  // capitalised titles and keywords
const std::string kHeader = "-Begin Recipe Export- Larderly version 0.96 Beta A";
const std::string kEnd = "-End Recipe Export-";
// Ends the files the run writes before conversion, including one with no recipe at all; the
// *2LDOUT files end without it.
const std::string kClosingLine = "\r\r\n";

/// Lines of text as printed or captured, without their line ends.
std::vector<std::string> lines_of(const std::string& text) {
  // Splits on '\n' only, so a '\r' before it stays at the end of the line.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  // Text after the last '\n' still forms a line, but a text ending in '\n' gives no empty last
  // line: "a\nb" and "a\nb\n" both give {"a", "b"}.
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

/// The screens of a batch run: 25 rows each, printed one after another.
std::vector<std::vector<std::string>> screens_of(const std::string& output) {
  // Only whole blocks of kRows lines count as screens; a shorter remainder is dropped, so 103
  // lines give four screens and three lines that are never compared.
  const std::vector<std::string> lines = lines_of(output);
  std::vector<std::vector<std::string>> screens;
  for (std::size_t first = 0; first + kRows <= lines.size(); first += kRows) {
    screens.emplace_back(lines.begin() + static_cast<long>(first),
                         lines.begin() + static_cast<long>(first + kRows));
  }
  return screens;
}

// Each row gets a '\n' after it, so 25 empty rows become exactly 25 newlines, the form the
// cleared-screen checks compare against.
std::string shown(const std::vector<std::string>& rows) {
  std::string text;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

/// A row as shown, counted from 1.
struct ShownRow {
  // Counted from 1, so mismatches reads screen[row - 1].
  int row;
  std::string text;
};

/// Converter screen rows are compared by their start (the box side, the count
/// in columns 22 to 25, the label from column 28): the box side closes them.
enum class Compare { kWholeRow, kRowStart };

/// What differs between a screen and the rows expected on it; empty if nothing.
std::string mismatches(const std::vector<std::string>& screen,
                       const std::vector<ShownRow>& expected, Compare compare) {
  // Checking the size first keeps screen[row - 1] in range for every expected row up to 25.
  if (screen.size() != static_cast<std::size_t>(kRows)) {
    return "a screen of " + std::to_string(screen.size()) + " rows\n";
  }
  std::string found;
  for (const ShownRow& row : expected) {
    const std::string& text = screen[static_cast<std::size_t>(row.row - 1)];
    // With kRowStart anything after the expected start is ignored, so a row must only begin with
    // the expected text.
    const bool same =
        compare == Compare::kWholeRow ? text == row.text : text.starts_with(row.text);
    // Each failing row is reported with its number and its actual text; an empty result means
    // every expected row matched, which is what the tests compare against.
    if (!same) found += "row " + std::to_string(row.row) + ": \"" + text + "\"\n";
  }
  return found;
}

// The start of each converter row: spaces, the box's side glyph and a space; in_ascii swaps the
// glyph for '|'.
const std::string kBoxSide = "                   │ ";

// ---------------------------------------------------------------- batch use

// Mail with chatter, a quoted extract header (its ">" lines must all be
// skipped, or the column check would stop the run), and recipes of four kinds.
const std::vector<std::string> kMixedLines = {
    "From: Ann Example",
    "Subj: Two for the pot",
    "",
    "> ------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------",
    ">      Title: Quoted Stew",
    "> Categories: Stews",
    "> -------------------------------------------------------------------------------",
    "",
    "Here is mine:",
    "MRS: MASTER RECIPE SYSTEM  v1.0",  // line 10
    "",
    "TITLE:     barley SOUP",
    "KEYWORDS:  soup barley",
    "  1 cup barley",
    "",
    "--- ",
    "---Start",
    "  apple-CRUMB pie (easy)  ",
    "2 apples",
    "",  // line 20
    "---End",
    "and a short one:",
    "---Start",
    "Fudge",
    "1 lb chocolate",
    "",
    "---End",
    "-Begin Recipe Export- Larderly version 0.96 Beta A",
    "Title: quick toast",
    "Keywords:",  // line 30
    "bread",
    "",
    "-end ",
    "---------- Recipe via Meal-Master (tm) v8.02",
    "",
    "      Title: Honey Glazed Carrots",
    " Categories: Vegetables",
    "   Servings: 4",
    "",
    "      1 lb Carrots",  // line 40
    "",
    "-----",
    "Bye!",
};

struct FileBytes {
  const char* name;
  // The exact bytes the file must hold after the run, line ends included.
  std::string bytes;
};

// COMPCHEF holds only the closing line and CC2LDOUT is empty because the input has no recipe of
// that kind (the board shows 0 for it).
const std::vector<FileBytes> kMixedFiles = {
    {"LARDERLY", crlf({kHeader, "", "Title: Quick Toast", "Keywords: Misc", "bread", " ", kEnd}) +
                     kClosingLine},
    {"MRS-MAST", crlf({"MRS: MASTER RECIPE SYSTEM  v1.0", "", "TITLE:     barley SOUP",
                       "KEYWORDS:  soup barley", "  1 cup barley", " ", "--- "}) +
                     kClosingLine},
    {"OTHER", crlf({"---Start", "  apple-CRUMB pie (easy)  ", "2 apples", " ", "---End",
                    "---Start", "Fudge", "1 lb chocolate", " ", "---End"}) +
                  kClosingLine},
    {"IMPORT.MMF",
     crlf({"----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3", "",
           "     Title: Honey Glazed Carrots", "Categories: Vegetables", "Servings: 4", "",
           "      1 lb Carrots", "",
           "-------------------------------------------------------------------------------"}) +
         kClosingLine},
    {"COMPCHEF", kClosingLine},
    {"MR2LDOUT", crlf({kHeader, "", "Title: Barley Soup", "Keywords: Soup, Barley",
                       "  1 cup barley", " ", kEnd})},
    {"OT2LDOUT", crlf({kHeader, " ", "Title: Apple-Crumb Pie (Easy)", "Keywords: Misc",
                       "2 apples", " ", kEnd, kHeader, " ", "Title: Fudge", "Keywords: Misc",
                       "1 lb chocolate", " ", kEnd})},
    {"CC2LDOUT", ""},
};

// Row 1 and 2 show 43 because kMixedLines has 43 lines; each count is followed by one block glyph
// per recipe, e.g. 2 Other recipes give two.
const std::vector<ShownRow> kMixedBoard = {
    {1, "                        Input File Line # 43"},
    {2, "                          E.O.F. at Line  43"},
    {3, " 2   Other   ▄▄"},
    {6, " 1   Larderly▄"},
    {9, " 0   CompChef"},
    {12, " 1   MealMast▄"},
    {15, " 1   MRS-Mast▄"},
    {18, " 0   Griddle"},
    {21, " 0   Vittles"},
    {23, "                Press ANY key to begin conversion to Larderly"},
};

// These counts repeat the board's: 2 OTHER, 1 MRS and 1 in the first group of the board's MealMast
// column; rows for kinds with no recipe leave the count column blank.
const std::vector<ShownRow> kMixedConverters = {
    {5, kBoxSide + "      CompuChef recipes converted "},
    {7, kBoxSide + "   1  MealMaster Recipes 6.2 & ABOVE "},
    {9, kBoxSide + "      MealMaster Recipes LESS than 6.2 "},
    {11, kBoxSide + "   1  MRS recipes converted "},
    {13, kBoxSide + "   2  OTHER recipes converted "},
    {15, kBoxSide + "      Griddle recipes converted "},
    {17, kBoxSide + "      Vittles recipes converted "},
    {19, "                         Press any key to Exit to DOS"},
};

TEST(Chow43InBatchUse, ConvertsTheFileNamedOnStandardInputAndPrintsEveryScreen) {
  TempDir dir;
  testing::write_bytes(dir / "MIXED.TXT", crlf(kMixedLines));
  testing::write_bytes(dir / "CHOW.CFG", kOption4);

  // The input file name arrives on standard input, as the answer to the prompt.
  const auto ran = run_process({kChow43}, dir.path(), "MIXED.TXT\n");

  EXPECT_EQ(ran.status, 0);
  for (const FileBytes& file : kMixedFiles) {
    EXPECT_EQ(read_bytes(dir / file.name), file.bytes) << file.name;
  }
  // Output that is not a terminal must be plain text, so no escape byte may appear.
  EXPECT_FALSE(contains(ran.output, "\x1b")) << "escape sequences in batch output";

  // The prompt, the end-of-input key wait, the final key wait, the end.
  const auto screens = screens_of(ran.output);
  // The prompt screen comes first here; the next test, with no prompt, expects three.
  ASSERT_EQ(screens.size(), 4u) << ran.output;
  EXPECT_TRUE(contains(shown(screens[0]), "MIXED   .TXT")) << shown(screens[0]);
  EXPECT_TRUE(contains(shown(screens[0]), "\nWhat is the name of the Input File? =*---> ?\n"))
      << shown(screens[0]);
  EXPECT_EQ(mismatches(screens[1], kMixedBoard, Compare::kWholeRow), "") << shown(screens[1]);
  EXPECT_EQ(mismatches(screens[2], kMixedConverters, Compare::kRowStart), "")
      << shown(screens[2]);
  // The closing screen is printed as 25 empty rows.
  EXPECT_EQ(shown(screens[3]), std::string(kRows, '\n')) << "the last screen is cleared";
}

TEST(Chow43InBatchUse, AFileNamedOnTheCommandLineIsConvertedWithoutThePrompt) {
  TempDir dir;
  testing::write_bytes(dir / "MIXED.TXT", crlf(kMixedLines));
  testing::write_bytes(dir / "CHOW.CFG", kOption4);

  // No standard input is given: the name on the command line stands in for the prompt's answer.
  const auto ran = run_process({kChow43, "MIXED.TXT"}, dir.path());

  EXPECT_EQ(ran.status, 0);
  for (const FileBytes& file : kMixedFiles) {
    EXPECT_EQ(read_bytes(dir / file.name), file.bytes) << file.name;
  }
  // The end-of-input key wait, the final key wait, the end.
  const auto screens = screens_of(ran.output);
  // One screen fewer than with the prompt: the board, the converters, then the cleared screen.
  ASSERT_EQ(screens.size(), 3u) << ran.output;
  EXPECT_EQ(mismatches(screens[0], kMixedBoard, Compare::kWholeRow), "") << shown(screens[0]);
  EXPECT_EQ(mismatches(screens[1], kMixedConverters, Compare::kRowStart), "") << shown(screens[1]);
}

TEST(Chow43InBatchUse, AMissingInputGivesTheFatalReportAndCreatesNothing) {
  TempDir dir;
  testing::write_bytes(dir / "CHOW.CFG", kOption4);

  const auto ran = run_process({kChow43}, dir.path(), "MISSING.TXT\n");

  // The fatal report ends the process with status 255 before any conversion starts.
  EXPECT_EQ(ran.status, 255);
  EXPECT_TRUE(contains(ran.output, "\nFile not found in module CHOW43 at address ")) << ran.output;
  EXPECT_TRUE(contains(ran.output, "\nHit any key to return to system\n")) << ran.output;
  EXPECT_FALSE(contains(ran.output, "\x1b")) << "escape sequences in batch output";
  // The first intermediate file is absent, so nothing was written before the failure.
  EXPECT_FALSE(std::filesystem::exists(dir / "LARDERLY")) << "an intermediate file was created";
}

// ---------------------------------------------------------- in a terminal

const std::vector<ShownRow> kSampleBoard = {
    {2, "                          E.O.F. at Line  255"},
    {3, " 2   Other   ▄▄"},
    {6, " 2   Larderly▄▄"},
    {9, " 2   CompChef▄▄"},
    {12, " 3   MealMast▄▄▄"},
    {15, " 2   MRS-Mast▄▄"},
    {18, " 1   Griddle ▄"},
    {21, " 1   Vittles ▄"},
    {23, "                Press ANY key to begin conversion to Larderly"},
};

// The board's 3 MealMast recipes appear here split into 1 of the newer and 2 of the older group.
const std::vector<ShownRow> kSampleConverters = {
    {5, kBoxSide + "   2  CompuChef recipes converted "},
    {7, kBoxSide + "   1  MealMaster Recipes 6.2 & ABOVE "},
    {9, kBoxSide + "   2  MealMaster Recipes LESS than 6.2 "},
    {11, kBoxSide + "   2  MRS recipes converted "},
    {13, kBoxSide + "   2  OTHER recipes converted "},
    {15, kBoxSide + "   1  Griddle recipes converted "},
    {17, kBoxSide + "   1  Vittles recipes converted "},
    {19, "                         Press any key to Exit to DOS"},
};

/// Waits until the pane shows the rows, then reports what still differs.
std::string wait_for_rows(const TmuxTerminal& terminal, const std::vector<ShownRow>& expected,
                          Compare compare) {
  // Compares the pane's rows, split as captured, against the expected ones.
  const auto differences = [&](const std::string& pane) {
    return mismatches(lines_of(pane), expected, compare);
  };
  // The wait only ends early when nothing differs; the pane is then captured again so a failure
  // reports what is actually shown.
  terminal.wait_until([&](const std::string& pane) { return differences(pane).empty(); });
  const std::string pane = terminal.pane();
  const std::string found = differences(pane);
  // On a mismatch the whole pane is appended to the list of differing rows for the test's message.
  return found.empty() ? found : found + pane;
}

TEST(Chow43InATerminal, ConvertsTheSampleWithTwoKeysAndRestoresTheTerminal) {
  // Skips rather than fails on machines without tmux, as do the other tmux tests.
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  for (const char* name : {"SAMPLE.TXT", "CHOW.CFG"}) {
    std::filesystem::copy_file(kExamples / name, dir / name);
  }
  TmuxTerminal terminal(kChow43, dir.path());
  ASSERT_TRUE(terminal.started());

  // The prompt must appear before typing, or the keys could arrive before the program reads them.
  ASSERT_TRUE(terminal.wait_for_text("\nWhat is the name of the Input File? =*---> ?"))
      << terminal.pane();
  terminal.type("SAMPLE.TXT");
  terminal.press("Enter");
  ASSERT_EQ(wait_for_rows(terminal, kSampleBoard, Compare::kWholeRow), "");
  // Space answers the board's key wait; the second Space answers the converters' wait and ends the
  // run.
  terminal.press("Space");
  ASSERT_EQ(wait_for_rows(terminal, kSampleConverters, Compare::kRowStart), "");
  terminal.press("Space");

  const auto status = terminal.wait_for_exit();
  ASSERT_TRUE(status.has_value()) << terminal.pane();
  EXPECT_EQ(*status, 0);
  // The sample holds recipes of every kind the board counts, so each converter output must have
  // content.
  for (const char* name : {"CC2LDOUT", "MM2LDOUT", "MR2LDOUT", "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"}) {
    EXPECT_FALSE(read_bytes(dir / name).empty()) << name;
  }
  // After exit the pane must be blank, the cursor visible and the terminal back in line mode with
  // echo.
  EXPECT_EQ(terminal.pane(), std::string(kRows, '\n')) << "the last screen is cleared";
  EXPECT_TRUE(terminal.cursor_shown());
  EXPECT_TRUE(testing::line_mode_with_echo(terminal.modes_after_exit()))
      << terminal.modes_after_exit();
}

void copy_sample(const TempDir& dir) {
  for (const char* name : {"SAMPLE.TXT", "CHOW.CFG"}) {
    std::filesystem::copy_file(kExamples / name, dir / name);
  }
}

// The cast matters: where char is signed, UTF-8 bytes are negative and would pass a plain < 128
// test.
bool all_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; });
}

/// Rows as a terminal without box lines and blocks shows them.
std::vector<ShownRow> in_ascii(std::vector<ShownRow> rows) {
  // Each glyph is several UTF-8 bytes, so replace uses glyph.size(); " 2   Other   ▄▄" becomes " 2
  // Other   ##".
  const std::pair<std::string, std::string> stand_ins[] = {{"▄", "#"}, {"│", "|"}};
  for (ShownRow& row : rows) {
    for (const auto& [glyph, stand_in] : stand_ins) {
      for (std::size_t at; (at = row.text.find(glyph)) != std::string::npos;) row.text.replace(at, glyph.size(), stand_in);
    }
  }
  return rows;
}

// tmux shows whatever UTF-8 reaches it, so a glyph sent as UTF-8 would stand
// in the captured pane as it is.
TEST(Chow43InATerminal, UnderTheCLocaleOnlyAsciiReachesTheTerminal) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  copy_sample(dir);
  // Removing LC_ALL and LC_CTYPE and setting LANG=C puts the program under the C locale, whatever
  // the test's environment sets.
  TmuxTerminal terminal({"env", "-u", "LC_ALL", "-u", "LC_CTYPE", "LANG=C", kChow43, "SAMPLE.TXT"}, dir.path());
  ASSERT_TRUE(terminal.started());

  ASSERT_EQ(wait_for_rows(terminal, in_ascii(kSampleBoard), Compare::kWholeRow), "");
  EXPECT_TRUE(all_ascii(terminal.pane())) << terminal.pane();
  terminal.press("Space");
  ASSERT_EQ(wait_for_rows(terminal, in_ascii(kSampleConverters), Compare::kRowStart), "");
  const std::string converters = terminal.pane();
  EXPECT_TRUE(all_ascii(converters)) << converters;
  // Under the C locale the converters' box is drawn with '+' corners and '-' edges.
  EXPECT_TRUE(contains(converters, "\n                   +----------------------------------------+\n"))
      << converters;
  terminal.press("Space");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

/// Everything the program writes to the terminal until it ends, pressing
/// Enter now and then for its key waits; nothing when it had to be killed.
std::optional<std::string> output_until_exit(const testing::Pty& pty, pid_t child, int& wait_status) {
  std::string output;
  // A 60-second limit keeps a program stuck at a key wait from hanging the test.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    output += pty.output();
    // WNOHANG lets the loop go on when the child still runs; on exit the output is read once more
    // to catch what was written after the last read.
    if (::waitpid(child, &wait_status, WNOHANG) == child) return output + pty.output();
    // Enter answers whatever key wait the program may be in; an extra one while it works is
    // harmless here.
    pty.type("\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // Reached only after the deadline: the child was killed with SIGKILL and reaped, and nothing is
  // returned.
  return std::nullopt;
}

// It cannot move its cursor: the screens come as text at each wait, and the
// terminal keeps its line mode, so its user sees what they type.
TEST(Chow43InATerminal, ADumbTerminalGetsTheScreensAsTextAndKeepsItsModes) {
  TempDir dir;
  copy_sample(dir);
  testing::Pty pty;
  ASSERT_TRUE(pty.ok());
  // The modes are saved before the run, so the test can tell whether the program left them
  // changed.
  const termios before = pty.modes();

  const pid_t child =
      testing::start_process_on_terminal({"env", "TERM=dumb", kChow43, "SAMPLE.TXT"}, dir.path(), pty.slave);
  int wait_status = 0;
  const std::optional<std::string> output = output_until_exit(pty, child, wait_status);

  ASSERT_TRUE(output.has_value()) << "chow43 hung";
  ASSERT_TRUE(WIFEXITED(wait_status));
  EXPECT_EQ(WEXITSTATUS(wait_status), 0);
  EXPECT_FALSE(contains(*output, "\x1b")) << *output;
  // Rows are expected to arrive as text lines ending in "\r\n", the board's bars among them.
  EXPECT_TRUE(contains(*output, " 3   MealMast▄▄▄\r\n")) << *output;
  EXPECT_TRUE(contains(*output, "Press ANY key to begin conversion to Larderly\r\n")) << *output;
  EXPECT_TRUE(contains(*output, "Press any key to Exit to DOS\r\n")) << *output;
  EXPECT_TRUE(testing::same_modes(pty.modes(), before));
  EXPECT_FALSE(read_bytes(dir / "CC2LDOUT").empty());
}

TEST(Chow43InATerminal, ASmallWindowSaysWhatItNeedsUntilItIsMadeLarger) {
  if (!TmuxTerminal::available()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  copy_sample(dir);
  // Starts in a 70-column, 20-row window, smaller than the 80x25 the program needs.
  TmuxTerminal terminal({kChow43, "SAMPLE.TXT"}, dir.path(), 70, 20);
  ASSERT_TRUE(terminal.started());

  // Only the rows that fit in 20 are expected, with the size message taking the last one.
  const std::vector<ShownRow> cut_off_board = {
      {2, "                          E.O.F. at Line  255"},
      {3, " 2   Other   ▄▄"},
      {18, " 1   Griddle ▄"},
      {20, "chow43 needs an 80x25 terminal; this one is 70x20"},
  };
  const auto differences = [&](const std::string& pane) {
    // The pane has at most 20 rows; padding it to 25 lets mismatches pass its size check.
    std::vector<std::string> rows = lines_of(pane);
    rows.resize(kRows);
    return mismatches(rows, cut_off_board, Compare::kWholeRow);
  };
  terminal.wait_until([&](const std::string& pane) { return differences(pane).empty(); });
  ASSERT_EQ(differences(terminal.pane()), "") << terminal.pane();

  // The board waits for a key all the while: the resize alone redraws it.
  terminal.resize(80, 25);
  ASSERT_EQ(wait_for_rows(terminal, kSampleBoard, Compare::kWholeRow), "");
  // Once the window is large enough the size message must be gone.
  EXPECT_FALSE(contains(terminal.pane(), "needs an 80x25 terminal")) << terminal.pane();
  terminal.press("Space");
  ASSERT_EQ(wait_for_rows(terminal, kSampleConverters, Compare::kRowStart), "");
  terminal.press("Space");
  EXPECT_EQ(terminal.wait_for_exit(), 0);
}

}  // namespace
}  // namespace chow
