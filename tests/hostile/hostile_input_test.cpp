// CHOW43 whole, in-process, on inputs, replies, options files and folders
// that a user's thirty years of kept files can hand it: each ends in one of
// the program's three ways, with the files it promised.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "chow43/chow43.h"
#include "splitter/chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;
using testing::kClosingLine;

const std::vector<std::string> kIntermediateFiles = {"LARDERLY", "COMPCHEF", "MEALMAST", "MRS-MAST",
                                                     "VITTLES",  "OTHER",    "GRIDDLE",  "IMPORT.MMF"};
const std::vector<std::string> kExportFiles = {"CC2LDOUT", "MM2LDOUT", "MR2LDOUT",
                                               "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"};
// Rows of the board groups' counts at the end of input.
const int kCountRows[] = {3, 6, 9, 12, 15, 18, 21};

bool shows(const std::vector<std::string>& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(),
                     [&](const std::string& row) { return row.find(text) != std::string::npos; });
}

// The board at the key wait of the end of input, wherever that wait fell.
const TextScreen& board(const Chow43Rig& rig) {
  for (const auto& screen : rig.waits.screens) {
    if (row_text(screen, 23).find("Press ANY key to begin conversion") != std::string::npos) return screen;
  }
  throw std::runtime_error("the end of input was never reached");
}

std::string end_of_input_line(const Chow43Rig& rig) {
  std::string row = row_text(board(rig), 2);
  return row.substr(0, row.find_last_not_of(' ') + 1);
}

// A normal end: every file closed, the screen cleared to bright white on black.
void expect_normal_end(const Chow43Rig& rig, int status) {
  EXPECT_EQ(status, 0);
  const Cell blank{' ', TextScreen::attribute_for(colour::kBrightWhite, colour::kDarkGrey)};
  const auto& cells = rig.machine.screen.cells();
  EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [&](const Cell& cell) { return cell == blank; }))
      << "screen left behind:\n" << ::testing::PrintToString(rig.machine.rows());
}

void expect_fatal_report(const Chow43Rig& rig, int status, const std::string& text) {
  EXPECT_EQ(status, kChow43FatalStatus);
  const auto rows = rig.machine.rows();
  EXPECT_TRUE(shows(rows, text + " in module CHOW43 at address ")) << ::testing::PrintToString(rows);
  EXPECT_TRUE(shows(rows, "Hit any key to return to system"));
}

// Inputs that hold no recipe the program can finish: it reads them to their
// end, counts their lines, finds nothing and converts nothing.
struct NoRecipeCase {
  const char* name;
  std::string input;
  long long lines;
};
void PrintTo(const NoRecipeCase& c, std::ostream* out) { *out << c.name; }

std::string all_bytes_but_end_of_file_mark(int repeats) {
  std::string bytes;
  for (int r = 0; r < repeats; ++r) {
    for (int b = 0; b < 256; ++b) {
      if (b != 26) bytes += static_cast<char>(b);
    }
  }
  return bytes;
}

class NoRecipeInput : public ::testing::TestWithParam<NoRecipeCase> {};

TEST_P(NoRecipeInput, EndsNormallyWithEveryFileEmpty) {
  const NoRecipeCase& hostile = GetParam();
  Chow43Rig rig;
  int status = rig.run(hostile.input);
  expect_normal_end(rig, status);
  EXPECT_EQ(end_of_input_line(rig),
            std::string(24, ' ') + "  E.O.F. at Line  " + std::to_string(hostile.lines));
  for (int row : kCountRows) EXPECT_EQ(row_text(board(rig), row).substr(0, 3), " 0 ") << "row " << row;
  for (const auto& name : kIntermediateFiles) EXPECT_EQ(rig.file(name), kClosingLine) << name;
  for (const auto& name : kExportFiles) EXPECT_EQ(rig.file(name), "") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, NoRecipeInput,
    ::testing::Values(
        NoRecipeCase{"Empty", "", 0},
        NoRecipeCase{"OneLine", "chatter\r\n", 1},
        // 64 carriage returns and 64 line feeds, none behind the other, end
        // 128 lines; the bytes behind the last are a 129th.
        NoRecipeCase{"Binary", all_bytes_but_end_of_file_mark(64), 129},
        // One line, read whole.
        NoRecipeCase{"FiftyMegabyteLineWithoutLineEnd", std::string(50'000'000, 'x'), 1},
        // A Ctrl-Z ends the input where it stands: the recipe behind it is never read.
        NoRecipeCase{"EndOfFileMarkInTheMiddle",
                     "chatter\r\n\x1a" + crlf({"---Start", "Cake", "", "---End", ""}), 1},
        NoRecipeCase{"OnlyCarriageReturns", std::string(1000, '\r'), 1000},
        // A line feed right behind a carriage return belongs to it; every
        // other one ends a line of its own.
        NoRecipeCase{"LineFeedsBehindCarriageReturns", std::string(10, '\r') + "\n\n\n", 12}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInput, NulBytesInsideRecipeLinesAreKeptByteForByte) {
  const std::string nul(1, '\0');
  Chow43Rig rig;
  int status = rig.run(crlf({"-Begin Recipe Export- Larderly version 0.96 Beta A", "",
                             "Title: NUL" + nul + "PIE", "Keywords: a" + nul + "B", "",
                             "1 c" + nul + "sugar", "", "-End Recipe Export-", ""}));
  expect_normal_end(rig, status);
  // An empty options file: capitalised titles, lower-case keywords; a NUL
  // separates no words.
  EXPECT_EQ(rig.file("LARDERLY"),
            crlf({"-Begin Recipe Export- Larderly version 0.96 Beta A", "", "Title: Nul" + nul + "pie",
                  "Keywords: a" + nul + "b", "", "1 c" + nul + "sugar", " ", "-End Recipe Export-"}) +
                kClosingLine);
}

// The reply to the prompt is one input field: blanks around it go, a comma
// outside double quotes asks again, the quotes themselves are not part of the name.
struct ReplyCase {
  const char* name;
  std::string typed;
  std::string file_opened;
  bool asked_again;
};
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class InputNameReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(InputNameReply, OpensTheNamedFile) {
  const ReplyCase& reply = GetParam();
  Chow43Rig rig;
  rig.machine.put_file(reply.file_opened, crlf({"one", "two", "three"}));
  int status = rig.run("", std::string(), reply.typed);
  expect_normal_end(rig, status);
  EXPECT_NE(end_of_input_line(rig).find("E.O.F. at Line  3"), std::string::npos);
  const auto& prompt_screen = rig.waits.screens.at(reply.asked_again ? 1 : 0);
  EXPECT_EQ(shows(testing::screen_rows(prompt_screen), "Redo from start"), reply.asked_again);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, InputNameReply,
    ::testing::Values(ReplyCase{"BlanksAround", "   RECIPES.TXT  ", "RECIPES.TXT", false},
                      ReplyCase{"BlankInside", "MY RECIPES.TXT", "MY RECIPES.TXT", false},
                      ReplyCase{"Quoted", "\"MY,RECIPES\"", "MY,RECIPES", false},
                      ReplyCase{"QuoteNeverClosed", "\"RECIPES.TXT", "RECIPES.TXT", false},
                      ReplyCase{"QuoteInside", "MOM'S \"BEST\"", "MOM'S \"BEST\"", false},
                      ReplyCase{"CommaAskedAgain", "A,B\rRECIPES.TXT", "RECIPES.TXT", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fatal-error report ends the run before a line is read; what exists by
// then depends on how far the start-up got.
struct StartFailureCase {
  const char* name;
  std::string reply;
  std::optional<std::string> options;
  std::string failure;
  bool intermediate_files_created;
};
void PrintTo(const StartFailureCase& c, std::ostream* out) { *out << c.name; }

class StartFailure : public ::testing::TestWithParam<StartFailureCase> {};

TEST_P(StartFailure, GivesTheFatalReport) {
  const StartFailureCase& failure = GetParam();
  Chow43Rig rig;
  std::filesystem::create_directory(rig.machine.dir / "FOLDER");
  int status = rig.run(crlf({"-Begin", "x", "-End"}), failure.options, failure.reply);
  expect_fatal_report(rig, status, failure.failure);
  for (const auto& name : kIntermediateFiles) {
    EXPECT_EQ(rig.machine.has_file(name), failure.intermediate_files_created) << name;
    if (failure.intermediate_files_created) {
      EXPECT_EQ(rig.file(name), "") << name;
    }
  }
  EXPECT_EQ(rig.file(testing::kInputName), crlf({"-Begin", "x", "-End"}));
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, StartFailure,
    ::testing::Values(
        StartFailureCase{"MissingInput", "NOSUCH.TXT", "", "File not found", false},
        StartFailureCase{"InputIsAFolder", "FOLDER", "", "Path/File access error", false},
        StartFailureCase{"EmptyReply", "", "", "Bad file name", false},
        // Still open as the input when the options are read.
        StartFailureCase{"InputIsTheOptionsFile", "CHOW.CFG", "", "File already open", true},
        StartFailureCase{"OptionsFileMissing", "INPUT.TXT", std::nullopt, "File not found", true},
        StartFailureCase{"OptionsFileWithOneNumber", "INPUT.TXT", "1\r\n", "Input past end of file", true},
        StartFailureCase{"OptionsFileWithTwoNumbers", "INPUT.TXT", "1\r\n0\r\n", "Input past end of file",
                         true},
        StartFailureCase{"OptionsFileWithFourNumbers", "INPUT.TXT", "1\r\n0\r\n1\r\n1\r\n",
                         "Input past end of file", true},
        // Text where the digits should be: each item still counts as one number.
        StartFailureCase{"OptionsFileWithTwoWords", "INPUT.TXT", "upper\r\ncase\r\n",
                         "Input past end of file", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInput, OptionsFileThatIsAFolderGivesTheFatalReport) {
  Chow43Rig rig;
  std::filesystem::create_directory(rig.machine.dir / "CHOW.CFG");
  int status = rig.run(crlf({"x"}), std::nullopt);
  expect_fatal_report(rig, status, "Path/File access error");
}

// A hand-edited options file decides the casing of a recipe passed through
// in the export format; what the program never writes is read as numbers
// all the same.
struct OptionsCase {
  const char* name;
  std::string options;
  std::string title_line;
  std::string keywords_line;
};
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.name; }

class HandEditedOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(HandEditedOptions, DecideTheCasing) {
  const OptionsCase& options = GetParam();
  Chow43Rig rig;
  int status = rig.run(crlf({"-Begin Recipe Export-", "", "Title: apple-PIE (easy)",
                             "Keywords: PIE, fruit", "", "-End Recipe Export-", ""}),
                       options.options);
  expect_normal_end(rig, status);
  EXPECT_EQ(rig.file("LARDERLY"), crlf({"-Begin Recipe Export-", "", options.title_line,
                                        options.keywords_line, " ", "-End Recipe Export-"}) +
                                      kClosingLine);
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, HandEditedOptions,
    ::testing::Values(
        OptionsCase{"Empty", "", "Title: Apple-Pie (Easy)", "Keywords: pie, fruit"},
        OptionsCase{"WordsForNumbersReadAsZero", "one\r\ntwo\r\nsix\r\n", "Title: Apple-Pie (Easy)",
                    "Keywords: pie, fruit"},
        OptionsCase{"AllOnOneLine", "1 1 0\r\n", "Title: APPLE-PIE (EASY)", "Keywords: PIE, FRUIT"},
        OptionsCase{"HugeNumbersAreNotOne", "99999999999999999999999\r\n1\r\n0\r\n",
                    "Title: Apple-Pie (Easy)", "Keywords: pie, fruit"},
        OptionsCase{"LeadingZerosStillOne", "000000000000000000000001\r\n0\r\n1\r\n",
                    "Title: APPLE-PIE (EASY)", "Keywords: Pie, Fruit"},
        OptionsCase{"HugeNegativeNumber", "-99999999999999999999999\r\n1\r\n0\r\n",
                    "Title: Apple-Pie (Easy)", "Keywords: pie, fruit"},
        OptionsCase{"SixNumbersLastGroupWins", "1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n", "Title: Apple-Pie (Easy)",
                    "Keywords: Pie, Fruit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileInput, InputThatIsAnIntermediateFileIsNeitherEmptiedNorRead) {
  Chow43Rig rig;
  const std::string kept = crlf({"-Begin", "Title: kept", "-End"}) + kClosingLine;
  rig.machine.put_file("LARDERLY", kept);
  int status = rig.run("", std::string(), "LARDERLY");
  expect_fatal_report(rig, status, "File already open");
  EXPECT_EQ(rig.file("LARDERLY"), kept);
  EXPECT_FALSE(rig.machine.has_file("COMPCHEF"));
}

// A previous run's output fed back would be created anew by the conversions;
// MM2LDOUT is only appended to, so it stays a possible input.
TEST(HostileInput, InputThatIsAnExportFileCreatedAnewIsRefusedBeforeAnythingIsCreated) {
  for (const std::string name : {"CC2LDOUT", "MR2LDOUT", "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"}) {
    SCOPED_TRACE(name);
    Chow43Rig rig;
    const std::string kept = crlf({"-Begin Recipe Export- Larderly version 0.96 Beta A", "Title: Kept", "",
                                   "-End Recipe Export-"});
    rig.machine.put_file(name, kept);
    int status = rig.run("", std::string(), "./" + name);
    expect_fatal_report(rig, status, "File already open");
    EXPECT_EQ(rig.file(name), kept);
    EXPECT_FALSE(rig.machine.has_file("LARDERLY"));
  }
  Chow43Rig rig;
  rig.machine.put_file("MM2LDOUT", crlf({"chatter"}));
  EXPECT_EQ(rig.run("", std::string(), "MM2LDOUT"), 0);
}

TEST(HostileInput, IntermediateFileNameTakenByAFolder) {
  Chow43Rig rig;
  std::filesystem::create_directory(rig.machine.dir / "OTHER");
  int status = rig.run(crlf({"x"}));
  expect_fatal_report(rig, status, "Path/File access error");
  // Created before it, in their order, and left empty.
  for (const std::string name : {"LARDERLY", "COMPCHEF", "MEALMAST", "MRS-MAST", "VITTLES"}) {
    EXPECT_EQ(rig.file(name), "") << name;
  }
  EXPECT_FALSE(rig.machine.has_file("GRIDDLE"));
  EXPECT_TRUE(std::filesystem::is_directory(rig.machine.dir / "OTHER"));
}

TEST(HostileInput, ExportFileThatIsAFolderEndsTheConversionsWithTheFatalReport) {
  Chow43Rig rig;
  std::filesystem::create_directory(rig.machine.dir / "MM2LDOUT");
  const std::vector<std::string> recipe = {"    ***************", "Soup", "1 qt water", "",
                                           "    *** Recipe Via Compu-Chef", ""};
  int status = rig.run(crlf(recipe));
  expect_fatal_report(rig, status, "Path/File access error");
  // The first converter ran whole before it; the intermediate files stay.
  EXPECT_EQ(rig.file("COMPCHEF"), crlf({"    ***************", "Soup", "1 qt water", " ",
                                        "    *** Recipe Via Compu-Chef", ""}) +
                                      kClosingLine);
  EXPECT_NE(rig.file("CC2LDOUT"), "");
  EXPECT_FALSE(rig.machine.has_file("MR2LDOUT"));
}

}  // namespace
}  // namespace chow
