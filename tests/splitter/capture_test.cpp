// Every intermediate file compared byte for byte with what the captures must
// write for small hand-made inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;
using testing::intermediate;
using testing::k13;
using testing::k77;
using testing::k79;
using testing::kImportable;
using testing::kV614;
using testing::kV615;

// Seventy digits is more than fits after column 21 of a Larderly begin line, so the case can show
// the text being cut to 57 characters.
const std::string kDigits70 = "0123456789012345678901234567890123456789012345678901234567890123456789";

// The row's description, its input lines, the intermediate file to read back, and the lines that
// file must hold.
struct CaptureCase {
  const char* what;
  std::vector<std::string> input;
  std::string file;
  std::vector<std::string> expected;
};

// gtest uses this PrintTo to name a parameter, so a failing case shows its description instead of
// a dump of its bytes.
void PrintTo(const CaptureCase& c, std::ostream* os) { *os << c.what; }

class CaptureTest : public ::testing::TestWithParam<CaptureCase> {};

// Each case joins its input with CRLF line ends, requires the run to exit with status 0, then
// compares the whole named file with the expected lines.
TEST_P(CaptureTest, WritesTheRecipeAsCaptured) {
  const CaptureCase& c = GetParam();
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf(c.input)), 0) << c.what;
  EXPECT_EQ(rig.file(c.file), intermediate(c.expected)) << c.what;
}

// Formats that end at a marker line. In every case the line just before the marker is written as a
// single space, whether it was empty or held text; in the second case "2 apples" is lost this way.
// Chatter before a header and text after the end marker are dropped. CompuChef alone adds an empty
// line after its end marker.
INSTANTIATE_TEST_SUITE_P(
    CommonLoop, CaptureTest,
    ::testing::Values(
        CaptureCase{"the line before the end marker becomes a single blank",
                    {"From: cook", "=====< RECIPE EXTRACTOR >=====", "Apple Crumble", "2 apples", "", "--- tear",
                     "tail"},
                    "VITTLES",
                    {"=====< RECIPE EXTRACTOR >=====", "Apple Crumble", "2 apples", " ", "--- tear"}},
        CaptureCase{"without an empty line the last ingredient is lost",
                    {"=====< RECIPE X", "Apple Crumble", "2 apples", "--- ", "tail"},
                    "VITTLES",
                    {"=====< RECIPE X", "Apple Crumble", " ", "--- "}},
        CaptureCase{"an end marker right behind the first line loses the first line",
                    {"MRS: MASTER RECIPE SYSTEM", " --- end", "tail"},
                    "MRS-MAST",
                    {" ", " --- end"}},
        CaptureCase{"---x ends no MRS recipe",
                    {"MRS: MASTER RECIPE", "---x", "body", "--- ", "tail"},
                    "MRS-MAST",
                    {"MRS: MASTER RECIPE", "---x", " ", "--- "}},
        CaptureCase{"CompuChef closes with an empty line",
                    {"    ***************", "   Apple Pie", "   1 c flour", "    *** Recipe end ***", "tail"},
                    "COMPCHEF",
                    {"    ***************", "   Apple Pie", " ", "    *** Recipe end ***", ""}},
        CaptureCase{"only ---End ends an OTHER recipe",
                    {"---Start", "Apple Pie", "--- not yet", "", "---End", "tail"},
                    "OTHER",
                    {"---Start", "Apple Pie", "--- not yet", " ", "---End"}},
        CaptureCase{"Griddle with its second row of percent signs",
                    {"%%%%%%%%%%%%%%%", "%%%%%  Apple Pie", "1 c flour", "", "--- ", "tail"},
                    "GRIDDLE",
                    {"%%%%%%%%%%%%%%%", "%%%%%  Apple Pie", "1 c flour", " ", "--- "}},
        CaptureCase{"a header inside a recipe is recipe text",
                    {"---Start", "MRS: MASTER RECIPE", "x", "---End", "tail"},
                    "OTHER",
                    {"---Start", "MRS: MASTER RECIPE", " ", "---End"}},
        CaptureCase{"recipes follow one another, chatter between them dropped",
                    {"---Start", "a", "", "---End", "chatter", "---Start", "b", "", "---End x", "tail"},
                    "OTHER",
                    {"---Start", "a", " ", "---End", "---Start", "b", " ", "---End x"}},
        CaptureCase{"the end marker on the last line ends the recipe",
                    {"---Start", "a", "", "---End"},
                    "OTHER",
                    {"---Start", "a", " ", "---End"}}));

// Larderly rewrites several lines. An empty line is put in front of a long second line. The
// "title:" and "Keywords:" lines are recased, and an empty Keywords line gets "misc". Lines
// starting "-End" end the recipe as written. A lone "-end" does not end it. Other lower-case or
// indented end lines become "-End Recipe Export-".
INSTANTIATE_TEST_SUITE_P(
    Larderly, CaptureTest,
    ::testing::Values(
        CaptureCase{"a long second line moves behind an inserted empty line; title and keywords cased",
                    {"-Begin Recipe Export- Larderly version 0.96", "Title:   apple PIE (easy)-", "Keywords:",
                     "1 c flour", "", "-End Recipe Export-", "tail"},
                    "LARDERLY",
                    {"-Begin Recipe Export- Larderly version 0.96", "", "Title: Apple Pie (Easy)-",
                     "Keywords: misc", "1 c flour", " ", "-End Recipe Export-"}},
        CaptureCase{"a second line of one character stays; TITLE: is left alone; -End ends unchanged",
                    {" -Begin", "x", "TITLE: loud", "b", "-End of it all", "tail"},
                    "LARDERLY",
                    {" -Begin", "x", "TITLE: loud", " ", "-End of it all"}},
        CaptureCase{"an empty second line stays; -end alone goes on; -end and a blank ends",
                    {"-Begin", "", "title: x", "-end", "b", "-end of it", "tail"},
                    "LARDERLY",
                    {"-Begin", "", "Title: X", "-end", " ", "-End Recipe Export-"}},
        CaptureCase{"an indented end line becomes the export end line",
                    {"-Begin", "", "b", " -End Recipe Export-", "tail"},
                    "LARDERLY",
                    {"-Begin", "", " ", "-End Recipe Export-"}},
        CaptureCase{"an indented lower-case end line too",
                    {"-Begin", "", "b", " -end x", "tail"},
                    "LARDERLY",
                    {"-Begin", "", " ", "-End Recipe Export-"}},
        CaptureCase{"a lower-case begin line keeps 57 characters from column 22",
                    {"-begin recipe export-" + kDigits70, "", "b", "-End", "tail"},
                    "LARDERLY",
                    {"-Begin Recipe Export-" + kDigits70.substr(0, 57), "", " ", "-End"}}));

// Importable Meal-Master recipes go to IMPORT.MMF under the kImportable header. Their Title,
// Categories and Yield lines are rewritten, and their closing line becomes k79. A v6.15 extract
// goes to MEALMAST: tilde dividers become rows of "+" or "=", the first columns of some lines are
// replaced by k13, and the line of 70 b's keeps only 66. A v6.20 extract is written to IMPORT.MMF.
INSTANTIATE_TEST_SUITE_P(
    MealMaster, CaptureTest,
    ::testing::Values(
        CaptureCase{"importable: header replaced, lines 3 to 5 rewritten, closing hyphens",
                    {"Subject: pie", "---------- Recipe via Meal-Master (tm) v8.05", "", "      Title: Apple Pie",
                     " Categories: Pies, Desserts", "      Yield: 6 servings", "", "      1 c  flour", "", "-----",
                     "tail"},
                    "IMPORT.MMF",
                    {kImportable, "", "     Title: Apple Pie", "Categories: Pies, Desserts",
                     "Servings: 6 servings", "", "      1 c  flour", "", k79}},
        CaptureCase{"importable: a fourth line of hyphens behind blanks ends the recipe",
                    {"-----Meal-Master", "", "  Title", "   ----- x", "tail"},
                    "IMPORT.MMF",
                    {kImportable, "", "     Title", k79}},
        CaptureCase{"importable: a fifth line with S kept; 20 hyphens at column 30 end it",
                    {"-----Meal-Master", "", "Title", "Cat", "   Servings: 4", "body",
                     std::string(29, ' ') + std::string(20, '-'), "tail"},
                    "IMPORT.MMF",
                    {kImportable, "", "     Title", "Cat", "Servings: 4", "body", k79}},
        CaptureCase{"extract v6.15: standard header, dividers and first columns rewritten",
                    {"chatter", "---------- Recipe Extracted from Meal-Master (tm) v6.15 ----", "",
                     "     Title: Soup", "Categories: Soups", "  ~------------ notes", "  ~============",
                     "xxxxxxxxxxxxxHello there", "== x", "_" + std::string(12, 'a') + std::string(70, 'b'), "--",
                     "", "MMMMM" + std::string(45, '-'), "tail"},
                    "MEALMAST",
                    {kV615, "", "     Title: Soup", "Categories: Soups", "  " + std::string(74, '+'),
                     "  " + std::string(74, '='), k13 + "Hello there", k13, k13 + std::string(66, 'b'), "--", "",
                     k79}},
        CaptureCase{"extract v6.14: closed by +-+- at column 26 with 77 hyphens",
                    {"------------- Recipe Extracted from Meal-Master (tm) v6.14 -----", " Title: A", "",
                     std::string(25, '-') + "+-+-+-+-+-+-+", "tail"},
                    "MEALMAST",
                    {kV614, "     Title: A", "", k77}},
        CaptureCase{"extract v6.2: written to the importable file",
                    {"----------- Recipe Extracted from Meal-Master (tm) v6.20 ---", " Title: B",
                     std::string(40, '-'), "tail"},
                    "IMPORT.MMF",
                    {kImportable, "     Title: B", k79}}));

// A second Griddle line without two blanks after the percent signs abandons the recipe. That line
// is used up, so the "---Start" below the first header never opens an OTHER recipe. The later
// "=====< RECIPE" header is still caught.
TEST(GriddleTest, SecondLineWithoutTwoBlanksAbandonsAndIsNeverExamined) {
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf({"%%%%%%%%%%%%", "---Start", "b", "---End", "%%%%%%%%%%%%", "%%%%% x", "=====< RECIPE X",
                          "v", "", "--- ", "tail"})),
            0);
  EXPECT_EQ(rig.file("GRIDDLE"), intermediate({}));
  EXPECT_EQ(rig.file("OTHER"), intermediate({}));
  EXPECT_EQ(rig.file("VITTLES"), intermediate({"=====< RECIPE X", "v", " ", "--- "}));
  // Index 17 is the board's Griddle row, whose count must stay at 0.
  EXPECT_EQ(testing::screen_rows(rig.board())[17], " 0   Griddle");
}

// The option answers as typed, then the title and the two keyword lines the file must hold for
// them.
struct KeywordCase {
  std::string options;
  std::string title;
  std::string keywords;
  std::string default_keyword;
};

void PrintTo(const KeywordCase& c, std::ostream* os) { *os << "options [" << c.options << "]"; }

class LarderlyCasingTest : public ::testing::TestWithParam<KeywordCase> {};

// The input has two spaces after "title:", spaces around the keywords and an empty keywords line.
// The expected lines show a single space after each label, the spaces trimmed, and "misc" filled
// in.
TEST_P(LarderlyCasingTest, FlagsChooseTheCase) {
  const KeywordCase& c = GetParam();
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf({"-Begin", "", "title:  apple pie", "Keywords:   CAKE, Chocolate  ", "keywords:", "b",
                          "-End", "tail"}),
                    c.options),
            0);
  EXPECT_EQ(rig.file("LARDERLY"), intermediate({"-Begin", "", "Title: " + c.title, "Keywords: " + c.keywords,
                                                "Keywords: " + c.default_keyword, " ", "-End"}))
      << c.options;
}

// Each options string holds three CRLF-ended answers, and an empty string gives the same file as
// 0, 0, 0. The first answer alone decides whether the title is in capitals. The keywords follow
// the combination of all three answers.
INSTANTIATE_TEST_SUITE_P(
    Flags, LarderlyCasingTest,
    ::testing::Values(KeywordCase{"1\r\n1\r\n0\r\n", "APPLE PIE", "CAKE, CHOCOLATE", "MISC"},
                      // Unlike the converters, (1,1,1) keeps these keywords in lower case.
                      KeywordCase{"1\r\n1\r\n1\r\n", "APPLE PIE", "cake, chocolate", "misc"},
                      KeywordCase{"1\r\n0\r\n1\r\n", "APPLE PIE", "Cake, Chocolate", "Misc"},
                      KeywordCase{"0\r\n1\r\n0\r\n", "Apple Pie", "Cake, Chocolate", "Misc"},
                      KeywordCase{"0\r\n0\r\n0\r\n", "Apple Pie", "cake, chocolate", "misc"},
                      KeywordCase{"", "Apple Pie", "cake, chocolate", "misc"}));

// Two lines of chatter, then a recipe whose body lines every capture keeps as
// they are.
std::vector<std::string> recipe(const std::string& header, int body_lines, const std::string& end) {
  std::vector<std::string> lines = {"chatter", "chatter", header};
  for (int i = 1; i <= body_lines; ++i) lines.push_back(" line " + std::to_string(i));
  lines.push_back(end);
  lines.push_back("tail");
  return lines;
}

// The same numbered lines that recipe() writes, used to build the expected files.
std::vector<std::string> body(int count) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) lines.push_back(" line " + std::to_string(i));
  return lines;
}

// Joins any number of line lists, in order, through a fold over the comma operator.
template <typename... Parts>
std::vector<std::string> joined(const Parts&... parts) {
  std::vector<std::string> lines;
  (lines.insert(lines.end(), parts.begin(), parts.end()), ...);
  return lines;
}

// Each recipe has a header and 199 body lines, 200 captured lines in all, and every one is
// written. In OTHER and COMPCHEF the 199th body line becomes the single space before the end
// marker, leaving 198 as they were. The extract keeps all 199 and closes with k79.
TEST(RecipeLengthTest, TwoHundredCapturedLinesAreWritten) {
  Chow43Rig rig;
  std::vector<std::string> input = recipe("---Start", 199, "---End");
  const std::vector<std::string> compuchef = recipe("    **********", 199, "    *** Recipe ");
  const std::vector<std::string> extract = recipe(kV615, 199, std::string(40, '-'));
  input.insert(input.end(), compuchef.begin(), compuchef.end());
  input.insert(input.end(), extract.begin(), extract.end());
  ASSERT_EQ(rig.run(crlf(input)), 0);
  EXPECT_EQ(rig.file("OTHER"), intermediate(joined(std::vector<std::string>{"---Start"}, body(198),
                                                   std::vector<std::string>{" ", "---End"})));
  EXPECT_EQ(rig.file("COMPCHEF"), intermediate(joined(std::vector<std::string>{"    **********"}, body(198),
                                                      std::vector<std::string>{" ", "    *** Recipe ", ""})));
  EXPECT_EQ(rig.file("MEALMAST"),
            intermediate(joined(std::vector<std::string>{kV615}, body(199), std::vector<std::string>{k79})));
}

// A header and end pair, plus where on the final screen the line-number message starts and what
// its start must read.
struct TooLongCase {
  std::string header;
  std::string end;
  int number_row;
  int number_column;
  std::string number_line;
};

const std::string kStartsOnLine3 = "This recipe starts on line 3  in your";

void PrintTo(const TooLongCase& c, std::ostream* os) { *os << c.header; }

class TooLongTest : public ::testing::TestWithParam<TooLongCase> {};

TEST_P(TooLongTest, TwoHundredAndFirstLineShowsTheScreenNamingTheFirstLine) {
  const TooLongCase& c = GetParam();
  Chow43Rig rig;
  // With 200 body lines, the 201st captured line is over the limit and brings up the error screen.
  ASSERT_EQ(rig.run(crlf(recipe(c.header, 200, c.end))), 0);
  // Only the start of the row is compared, beginning at the given row and column of the final
  // screen.
  EXPECT_EQ(rig.final_row(c.number_row, c.number_column).substr(0, c.number_line.size()), c.number_line)
      << c.header;
  // The run ended before the end of input: no file got its closing line.
  for (std::string_view name : kIntermediateFileNames) EXPECT_EQ(rig.file(std::string(name)), "") << name;
}

INSTANTIATE_TEST_SUITE_P(Formats, TooLongTest,
                         ::testing::Values(TooLongCase{"---Start", "---End", 16, 18, kStartsOnLine3},
                                           TooLongCase{"=====< RECIPE X", "--- ", 18, 14, kStartsOnLine3},
                                           TooLongCase{"    **********", "    *** Recipe ", 18, 16, kStartsOnLine3},
                                           TooLongCase{kV615, std::string(40, '-'), 20, 13, kStartsOnLine3},
                                           // The inserted empty line is no input line, so the
                                           // screen names the line before the recipe.
                                           TooLongCase{"-Begin", "-End", 16, 17,
                                                       "This recipe starts on line 2  in your"}));

// The faulty input that follows a complete MRS recipe, and where and what the error screen's
// message must be.
struct LineErrorCase {
  const char* what;
  std::vector<std::string> input;
  int number_row;
  int number_column;
  std::string number_line;
};

void PrintTo(const LineErrorCase& c, std::ostream* os) { *os << c.what; }

class LineErrorTest : public ::testing::TestWithParam<LineErrorCase> {};

TEST_P(LineErrorTest, ScreenNamesTheFaultyLineAndKeepsEarlierRecipes) {
  const LineErrorCase& c = GetParam();
  Chow43Rig rig;
  std::vector<std::string> input = {"MRS: MASTER RECIPE", "a", "--- "};
  input.insert(input.end(), c.input.begin(), c.input.end());
  ASSERT_EQ(rig.run(crlf(input)), 0) << c.what;
  EXPECT_EQ(rig.final_row(c.number_row, c.number_column).substr(0, c.number_line.size()), c.number_line)
      << c.what;
  // Compared with crlf instead of intermediate because the run stops before any file gets its
  // closing line. The earlier recipe is still there, and MEALMAST holds nothing.
  EXPECT_EQ(rig.file("MRS-MAST"), crlf({"MRS: MASTER RECIPE", " ", "--- "})) << c.what;
  EXPECT_EQ(rig.file("MEALMAST"), "") << c.what;
}

std::vector<std::string> extract_with(const std::string& line) {
  return {kV615, "", line, "", std::string(40, '-'), "tail"};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineErrorTest,
    ::testing::Values(
        LineErrorCase{"tear line inside a CompuChef recipe",
                      {"    **********", "body", "--- tear", "    *** Recipe ", "tail"}, 18, 16,
                      "This recipe starts on line 6  in your"},
        LineErrorCase{"CompuChef header one column to the right", {"x", "     *********", "tail"}, 18, 16,
                      "This recipe starts on line 5  in your"},
        LineErrorCase{"CATEGORIES in capitals", extract_with("CATEGORIES: Soups"), 14, 13,
                      "first two characters of LINE 6 , these two must be"},
        LineErrorCase{"a digit", extract_with("2 c flour"), 14, 13,
                      "first two characters of LINE 6 , these two must be"},
        LineErrorCase{"- and no second -", extract_with("-x"), 14, 13,
                      "first two characters of LINE 6 , these two must be"},
        LineErrorCase{"a letter other than x", extract_with("Notes: Soup"), 14, 13,
                      "first two characters of LINE 6 , these two must be"},
        LineErrorCase{"a tab", extract_with("\tSoup"), 14, 13,
                      "first two characters of LINE 6 , these two must be"}));

}  // namespace
}  // namespace chow
