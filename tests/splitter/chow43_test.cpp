// The whole program on inputs that exercise the first phase from the prompt
// to the key that starts the conversions.
#include "chow43/chow43.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;
using testing::intermediate;
using testing::kClosingLine;
using testing::k13;
using testing::k77;
using testing::k79;
using testing::kImportable;
using testing::kV614;
using testing::kV615;

// Each captured recipe adds one of these glyphs to its capture's row on the board, so the MealMast
// row below, with four recipes, ends in four of them.
const std::string kGlyph = "\xDC";
// The counter and end-of-input lines start at column 25, after this indent.
const std::string kBoardIndent(24, ' ');

// Holds a record for each capture kind, with chatter around them and quoted "> " lines that no
// capture takes; its 59 lines give the 59 on both counter lines of the board.
const std::vector<std::string> kMixedInput = {
    "From: Cook <cook@example.org>",
    "Subject: recipes",
    "",
    "> =====< RECIPE quoted in a reply",
    ">     *********",
    "-Begin Recipe Export- Larderly version 0.96",
    "Title: larderly loaf",
    "Keywords: BREAD",
    "1 loaf",
    "",
    "-End Recipe Export-",
    "    ***************",
    "   Chef's Soup",
    "   1 qt water",
    "",
    "    *** Recipe Via Compu-Chef",
    " * Origin: somewhere",
    "---------- Recipe Extracted from Meal-Master (tm) v6.15 ----",
    "",
    "     Title: Old Soup",
    " Categories: Soups",
    "  ~------------",
    "xxxxxxxxxxxxxSTEP ONE",
    "",
    "-----------------------------------------",
    "------------- Recipe Extracted from Meal-Master (tm) v6.14 ----",
    "     Title: Older Soup",
    "",
    "-------------------------+-+-+-+-+-+-+",
    "----------- Recipe Extracted from Meal-Master (tm) v6.2 ---",
    "     Title: New Soup",
    "",
    "----------------------------------------",
    "---------- Recipe via Meal-Master (tm) v8.05",
    "",
    "      Title: Newest Soup",
    " Categories: Soups",
    "      Yield: 4 servings",
    "",
    "-----",
    "> MRS: MASTER RECIPE quoted",
    "MRS: MASTER RECIPE SYSTEM",
    "Mrs Pie",
    "",
    "--- ",
    "=====< RECIPE EXTRACTOR >=====",
    "Vittles Stew",
    "",
    "--- Vittles",
    "---Start",
    "Other Cake",
    "",
    "---End",
    "%%%%%%%%%%%%%%%",
    "%%%%%  Griddle Cakes",
    "",
    "--- ",
    "-- ",
    "Regards, Cook",
};

// One run checks the first phase's output (each intermediate file and the board) and then that the
// second phase ran on it.
TEST(Chow43Test, MixedInputFillsEveryFileAndTheBoard) {
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf(kMixedInput)), 0);

  // The Larderly record gains an empty line after its first line, the title becomes title case,
  // the keywords lower case, and the empty line inside becomes a single space.
  EXPECT_EQ(rig.file("LARDERLY"),
            intermediate({"-Begin Recipe Export- Larderly version 0.96", "", "Title: Larderly Loaf",
                          "Keywords: bread", "1 loaf", " ", "-End Recipe Export-"}));
  // The origin line after the Via line is not kept; an empty line is written in its place.
  EXPECT_EQ(rig.file("COMPCHEF"), intermediate({"    ***************", "   Chef's Soup", "   1 qt water", " ",
                                                "    *** Recipe Via Compu-Chef", ""}));
  // Both extract headers are rewritten to the fixed kV615 and kV614 lines, and their footers,
  // whether plain dashes or "+-+", become k79 and k77.
  EXPECT_EQ(rig.file("MEALMAST"),
            intermediate({kV615, "", "     Title: Old Soup", "Categories: Soups", "  " + std::string(74, '+'),
                          k13 + "STEP ONE", "", k79, kV614, "     Title: Older Soup", "", k77}));
  // The v6.2 and v8.05 headers both become kImportable, and "Yield:" is written as "Servings:".
  EXPECT_EQ(rig.file("IMPORT.MMF"),
            intermediate({kImportable, "     Title: New Soup", "", k79, kImportable, "", "     Title: Newest Soup",
                          "Categories: Soups", "Servings: 4 servings", "", k79}));
  EXPECT_EQ(rig.file("MRS-MAST"), intermediate({"MRS: MASTER RECIPE SYSTEM", "Mrs Pie", " ", "--- "}));
  EXPECT_EQ(rig.file("VITTLES"), intermediate({"=====< RECIPE EXTRACTOR >=====", "Vittles Stew", " ", "--- Vittles"}));
  EXPECT_EQ(rig.file("OTHER"), intermediate({"---Start", "Other Cake", " ", "---End"}));
  EXPECT_EQ(rig.file("GRIDDLE"), intermediate({"%%%%%%%%%%%%%%%", "%%%%%  Griddle Cakes", " ", "--- "}));

  // Rows the board does not write are expected to be empty strings.
  std::vector<std::string> expected_board(25);
  expected_board[0] = kBoardIndent + "Input File Line # 59";
  expected_board[1] = kBoardIndent + "  E.O.F. at Line  59";
  // Capture rows come every third row from row 3, each with its count at column 2, its name at
  // column 6 and its glyphs from column 14.
  expected_board[2] = " 1   Other   " + kGlyph;
  expected_board[5] = " 1   Larderly" + kGlyph;
  expected_board[8] = " 1   CompChef" + kGlyph;
  // The two extracts and the two importable recipes are counted together on the one MealMast row.
  expected_board[11] = " 4   MealMast" + kGlyph + kGlyph + kGlyph + kGlyph;
  expected_board[14] = " 1   MRS-Mast" + kGlyph;
  expected_board[17] = " 1   Griddle " + kGlyph;
  expected_board[20] = " 1   Vittles " + kGlyph;
  expected_board[22] = std::string(16, ' ') + "Press ANY key to begin conversion to Larderly";
  EXPECT_EQ(testing::screen_rows(rig.board()), expected_board);

  // Each glyph in its capture's colour on blue; the extract capture closes
  // in light magenta, or yellow for v6.2 headers.
  const TextScreen& board = rig.board();
  // attr_at takes a 1-based row and column; every attribute here has the blue background kOnBlue.
  EXPECT_EQ(attr_at(board, 3, 14), 0x1F);
  EXPECT_EQ(attr_at(board, 6, 14), 0x1A);
  EXPECT_EQ(attr_at(board, 9, 14), 0x1B);
  EXPECT_EQ(attr_at(board, 12, 14), 0x1D);
  EXPECT_EQ(attr_at(board, 12, 15), 0x1D);
  // The third and fourth glyphs belong to the v6.2 and v8.05 recipes, which wrote to IMPORT.MMF.
  EXPECT_EQ(attr_at(board, 12, 16), 0x1E);
  EXPECT_EQ(attr_at(board, 12, 17), 0x1E);
  EXPECT_EQ(attr_at(board, 15, 14), 0x1C);
  EXPECT_EQ(attr_at(board, 18, 14), 0x1D);
  EXPECT_EQ(attr_at(board, 21, 14), 0x13);
  // The name at column 6 takes the same colour as its row's glyph.
  EXPECT_EQ(attr_at(board, 3, 6), 0x1F);
  // The end of input writes in the colour of the capture that ran last.
  EXPECT_EQ(attr_at(board, 2, 27), 0x1D);

  // The second phase ran on what the first left: one record per converter.
  ASSERT_EQ(rig.waits.screens.size(), 3u);
  // The converted record opens with the full kBegin line, although the input record's first line
  // ended at "0.96".
  EXPECT_NE(rig.file("CC2LDOUT").find("-Begin Recipe Export- Larderly version 0.96 Beta A\r\n"), std::string::npos);
  EXPECT_NE(rig.file("OT2LDOUT").find("-End Recipe Export-\r\n"), std::string::npos);
}

// `what` names the case in failure messages; the two rows are the board's first and second rows.
struct EndCase {
  const char* what;
  std::string input;
  std::string counter_row;
  std::string end_of_file_row;
};

// Lets gtest name a failing case by `what` instead of printing its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class EndOfInputTest : public ::testing::TestWithParam<EndCase> {};

// With nothing captured, every count is zero and every intermediate file holds only its closing
// line.
TEST_P(EndOfInputTest, CountsZeroAndEveryFileHoldsItsClosingLine) {
  const EndCase& c = GetParam();
  Chow43Rig rig;
  ASSERT_EQ(rig.run(c.input), 0) << c.what;
  const std::vector<std::string> board = testing::screen_rows(rig.board());
  EXPECT_EQ(board[0], c.counter_row) << c.what;
  EXPECT_EQ(board[1], c.end_of_file_row) << c.what;
  // The board vector is 0-based, so board row 3 is element 2.
  for (int row : {3, 6, 9, 12, 15, 18, 21}) EXPECT_EQ(board[row - 1].substr(0, 5), " 0   ") << c.what;
  // With no capture run, the end of input uses the attribute the Other row shows in the mixed
  // test.
  EXPECT_EQ(attr_at(rig.board(), 2, 27), 0x1F) << c.what;
  for (std::string_view name : kIntermediateFileNames) {
    EXPECT_EQ(rig.file(std::string(name)), kClosingLine) << c.what << " " << name;
  }
}

// The empty input leaves the counter row blank; the 40000-line input takes the counter past 32767;
// the Ctrl-Z stops reading after two lines, so the Other record after it is neither counted nor
// captured.
INSTANTIATE_TEST_SUITE_P(
    Cases, EndOfInputTest,
    ::testing::Values(
        EndCase{"empty input", "", "", kBoardIndent + "  E.O.F. at Line  0"},
        EndCase{"one line without line end", "chatter", kBoardIndent + "Input File Line # 1",
                kBoardIndent + "  E.O.F. at Line  1"},
        EndCase{"twelve lines of chatter", crlf(std::vector<std::string>(12, "chatter")),
                kBoardIndent + "Input File Line # 12", kBoardIndent + "  E.O.F. at Line  12"},
        EndCase{"the counter goes past 32767", crlf(std::vector<std::string>(40000, "chatter")),
                kBoardIndent + "Input File Line # 40000", kBoardIndent + "  E.O.F. at Line  40000"},
        EndCase{"a Ctrl-Z ends the input", crlf({"a", "b"}) + "\x1A" + crlf({"---Start", "x", "---End", "t"}),
                kBoardIndent + "Input File Line # 2", kBoardIndent + "  E.O.F. at Line  2"}));

// Archives of many thousand recipes are common: their counts must leave
// every label readable.
TEST(Chow43Test, LargeCountsLeaveTheLabelsWhole) {
  // 1,000 Other records and 10,000 Vittles records of four lines each.
  std::vector<std::string> lines;
  for (int recipe = 0; recipe < 1'000; ++recipe) {
    lines.insert(lines.end(), {"---Start", "Cake", "", "---End"});
  }
  for (int recipe = 0; recipe < 10'000; ++recipe) {
    lines.insert(lines.end(), {"=====< RECIPE EXTRACTOR >=====", "Stew", "", "--- Vittles"});
  }
  lines.push_back("");
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf(lines)), 0);

  const std::vector<std::string> board = testing::screen_rows(rig.board());
  // A four-digit count fills columns 2 to 5 and leaves the name at column 6, while 10000 is shown
  // as "10k"; each glyph row stops at 67 characters, which run from column 14 to column 80.
  EXPECT_EQ(board[2], " 1000Other   " + std::string(67, '\xEA'));
  EXPECT_EQ(board[20], " 10k Vittles " + std::string(67, '\x9D'));
  // A capture with no records shows its name and no glyphs.
  EXPECT_EQ(board[5], " 0   Larderly");
}

}  // namespace
}  // namespace chow
