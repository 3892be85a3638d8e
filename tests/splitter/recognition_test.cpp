/*
 * Checks two things with tables of cases. The first is how recognise() sorts one input line into a
 * LineOutcome with an anchor column. The second is how choose_mealmaster_layout turns three
 * characters at fixed offsets behind that anchor into a layout number from 1 to 3. Most cases come
 * in pairs on either side of a boundary, so moving a column limit or reordering the tests fails at
 * least one case. Lines are built with at_column, which places text at a 1-based screen column.
 */
#include "splitter/recognition.h"

#include <gtest/gtest.h>

#include <string>

namespace chow {
namespace {

// Pads or cuts lead to column - 1 characters, so text starts at the 1-based column given. For
// example, at_column(12, "Recipe Extracted") gives 11 blanks followed by the text. A lead longer
// than column - 1 is cut off. column must be at least 1, since column 1 resizes to zero.
std::string at_column(int column, const std::string& text, const std::string& lead = "") {
  std::string line = lead;
  line.resize(static_cast<std::size_t>(column - 1), ' ');
  return line + text;
}

// One recognise case. `what` names the case in reports. `anchor` defaults to 0, and that is the
// anchor column every case without a stated anchor must get.
struct RecognitionCase {
  const char* what;
  std::string line;
  LineOutcome outcome;
  int anchor = 0;
};

// GoogleTest calls this to print a parameter, so failure reports show the case's label instead of
// its raw bytes.
void PrintTo(const RecognitionCase& c, std::ostream* os) { *os << c.what; }

class RecogniseTest : public ::testing::TestWithParam<RecognitionCase> {};

// Each case checks both the outcome and the anchor, because an extract header found at the wrong
// column would still give the right outcome.
TEST_P(RecogniseTest, FirstTestThatHoldsDecides) {
  const RecognitionCase& c = GetParam();
  const Recognition recognition = recognise(c.line);
  EXPECT_EQ(recognition.outcome, c.outcome) << c.what << ": [" << c.line << "]";
  EXPECT_EQ(recognition.anchor_column, c.anchor) << c.what;
}

using enum LineOutcome;

// Boundaries traced here: "Recipe Extracted" is accepted only when it starts in columns 12 to 18,
// and the anchor is its starting column. A '>' or "::" at column 9 or before makes the line
// skipped, while at column 10 the line is still examined (for example "> Recipe Extracted" at 10
// has its anchor at 12). Larderly headers are matched case by case. CompuChef needs four blanks
// and at least ten asterisks, or five blanks and nine. Griddle needs twelve percent signs.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecogniseTest,
    ::testing::Values(
        RecognitionCase{"empty line", "", kIgnored},
        RecognitionCase{"> in column 9 skips", at_column(9, ">  Recipe Extracted"), kSkipped},
        RecognitionCase{"> first in column 10 is examined", at_column(10, "> Recipe Extracted"), kMealMasterExtract, 12},
        RecognitionCase{":: at 9 skips", at_column(9, ":: Recipe Extracted"), kSkipped},
        RecognitionCase{":: at 10 is examined", at_column(10, "::Recipe Extracted"), kMealMasterExtract, 12},
        RecognitionCase{"single : at 9 is examined", at_column(9, ":  Recipe Extracted"), kMealMasterExtract, 12},
        RecognitionCase{"quoted header", "> MRS: MASTER RECIPE", kSkipped},
        RecognitionCase{"quote comes before a Larderly header", "-Begin >", kSkipped},
        RecognitionCase{"Recipe Extracted at 11", at_column(11, "Recipe Extracted"), kIgnored},
        RecognitionCase{"Recipe Extracted at 12", at_column(12, "Recipe Extracted"), kMealMasterExtract, 12},
        RecognitionCase{"Recipe Extracted at 18", at_column(18, "Recipe Extracted"), kMealMasterExtract, 18},
        RecognitionCase{"Recipe Extracted at 19", at_column(19, "Recipe Extracted"), kIgnored},
        RecognitionCase{"Recipe E alone", at_column(14, "Recipe E"), kIgnored},
        // Another program's end marker run onto a recipe's last text line.
        RecognitionCase{"Recipe Ex of another word", "Shaw 2-95. -End Recipe Export-", kIgnored},
        RecognitionCase{"Recipe Extracte cut short", at_column(14, "Recipe Extracte"), kIgnored},
        RecognitionCase{"extract test before importable",
                        "---------- Recipe Extracted from Meal-Master (tm) v6.15 ----", kMealMasterExtract, 12},
        RecognitionCase{"extract test before other formats", at_column(13, "Recipe Extracted", "---Start"),
                        kMealMasterExtract, 13},
        RecognitionCase{"Meal-Master at 5", "----Meal-Master", kIgnored},
        RecognitionCase{"Meal-Master at 6", "-----Meal-Master", kMealMasterImportable},
        RecognitionCase{"Meal-Master at 69", at_column(69, "Meal-Master", "----"), kMealMasterImportable},
        RecognitionCase{"Meal-Master at 70", at_column(70, "Meal-Master", "----"), kIgnored},
        RecognitionCase{"Meal-Master without ----", "--- Recipe via Meal-Master (tm) v8.05", kIgnored},
        RecognitionCase{"importable header", "---------- Recipe via Meal-Master (tm) v8.05", kMealMasterImportable},
        RecognitionCase{"-Begin", "-Begin Recipe Export-", kLarderly},
        RecognitionCase{" -Begin", " -Begin", kLarderly},
        RecognitionCase{"-begin recipe export-", "-begin recipe export- x", kLarderlyLowerCase},
        RecognitionCase{"-begin in capitals", "-BEGIN RECIPE EXPORT-", kIgnored},
        RecognitionCase{"-begin without the rest", "-begin recipe", kIgnored},
        RecognitionCase{"CompuChef header", "    **********", kCompuChef},
        RecognitionCase{"CompuChef, more asterisks", "    *********************", kCompuChef},
        RecognitionCase{"4 blanks, 9 asterisks", "    *********", kIgnored},
        RecognitionCase{"CompuChef header one column right", "     *********", kShiftedCompuChef},
        RecognitionCase{"shifted header whatever follows", "     *********xyz", kShiftedCompuChef},
        RecognitionCase{"MRS", "MRS: MASTER RECIPE SYSTEM", kMrs},
        RecognitionCase{"MRS without blank", "MRS: MASTER", kIgnored},
        RecognitionCase{"Vittles", "=====< RECIPE EXTRACTOR >=====", kVittles},
        RecognitionCase{"OTHER", "---Start", kOther},
        RecognitionCase{"OTHER in lower case", "---start", kIgnored},
        RecognitionCase{"Griddle", "%%%%%%%%%%%%", kGriddle},
        RecognitionCase{"11 percent signs", "%%%%%%%%%%%", kIgnored},
        RecognitionCase{"chatter", "Subject: Apple pie", kIgnored}));

// A header line, the anchor column where "Recipe Extracted" starts in it, and the layout number
// expected for that pair.
struct LayoutCase {
  std::string header;
  int anchor;
  int layout;
};

// "Recipe Extracted" starting at column 15, used as the lead of other lines so that a single
// character can be put at a chosen column behind anchor 15.
const std::string kAnchor15 = at_column(15, "Recipe Extracted");

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.header; }

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

// The positions read are 41 to 43 columns after the anchor. With anchor 15 they are columns 56 to
// 58. With anchor 12 they are columns 53 to 55.
TEST_P(LayoutTest, ThreeColumnsBehindTheAnchorDecide) {
  EXPECT_EQ(choose_mealmaster_layout(GetParam().header, GetParam().anchor), GetParam().layout)
      << GetParam().header;
}

// Traced on the first header: "v6.15" puts '.', '1', '5' at columns 56 to 58, which gives layout
// 2. In the same way '.', '1', '4' gives 1 and '.', '2', ' ' gives 3. The single-character cases
// vary one of those columns over otherwise blank positions, for example a '5' alone at column 58
// gives 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------", 15, 2},
        LayoutCase{"------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------", 15, 1},
        LayoutCase{"------------- Recipe Extracted from Meal-Master (tm) v6.2 ---", 15, 3},
        LayoutCase{"---------- Recipe Extracted from Meal-Master (tm) v6.15", 12, 2},
        // Only the three positions count: a major version is not looked at.
        LayoutCase{"------------- Recipe Extracted from Meal-Master (tm) v7.0 ---", 15, 1},
        LayoutCase{at_column(13, "Recipe Extracted"), 13, 1},
        // Codes above 127 are greater than "3".
        LayoutCase{at_column(56, "\x82", kAnchor15), 15, 3},
        LayoutCase{at_column(56, "3", kAnchor15), 15, 1},
        LayoutCase{at_column(56, "42", kAnchor15), 15, 3},
        LayoutCase{at_column(57, "2", kAnchor15), 15, 3},
        LayoutCase{at_column(57, "1", kAnchor15), 15, 1},
        LayoutCase{at_column(58, "5", kAnchor15), 15, 2}));

}  // namespace
}  // namespace chow
