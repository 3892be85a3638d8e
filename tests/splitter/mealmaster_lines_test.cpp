// Which lines start a Meal-Master importable recipe and which end one, with
// the dividers that head the parts of a recipe in between.
#include <gtest/gtest.h>

#include <string>

#include "splitter/capture_formats.h"
#include "splitter/recognition.h"

namespace chow {
namespace {

// Starts text at the given 1-based column: lead is padded with blanks to column − 1 characters, or
// cut to that length if it is longer. For example, at_column(69, "Meal-Master", "MMMMM-----") pads
// the 10-character lead to 68, so "Meal-Master" begins at column 69.
std::string at_column(int column, const std::string& text, const std::string& lead = "") {
  std::string line = lead;
  line.resize(static_cast<std::size_t>(column - 1), ' ');
  return line + text;
}

// Placed at column 30 by at_column, these fill columns 30 to 49.
const std::string kHyphens20(20, '-');
const std::string kHyphens79(79, '-');

// A line and the outcome that recognise must report for it.
struct HeaderCase {
  const char* what;
  std::string line;
  LineOutcome outcome;
};

// Prints only the case name when gtest reports a parameter.
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.what; }

class MmmmmHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

// Only the outcome field of recognise's result is checked.
TEST_P(MmmmmHeaderTest, StartsTheImportableCapture) {
  EXPECT_EQ(recognise(GetParam().line).outcome, GetParam().outcome) << GetParam().what;
}

using enum LineOutcome;

// "Meal-Master" starting at column 69 still makes an importable header, but at 70 the line is
// ignored. "MMMMM" must be followed by five hyphens, since four are ignored. "Recipe Extracted" at
// column 12 (behind the 11 characters "MMMMM----- ") makes the line an extract header, and a
// leading "> " makes it skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, MmmmmHeaderTest,
    ::testing::Values(
        HeaderCase{"MMMMM-framed header", "MMMMM----- Recipe via Meal-Master (tm) v8.05", kMealMasterImportable},
        HeaderCase{"Meal-Master at 69", at_column(69, "Meal-Master", "MMMMM-----"), kMealMasterImportable},
        HeaderCase{"Meal-Master at 70", at_column(70, "Meal-Master", "MMMMM-----"), kIgnored},
        HeaderCase{"four hyphens only", "MMMMM---- Recipe via Meal-Master (tm) v8.05", kIgnored},
        HeaderCase{"a footer", "MMMMM", kIgnored},
        HeaderCase{"a divider", "MMMMM----------------GRAVY----------------", kIgnored},
        HeaderCase{"Recipe Ex at 12 is an extract header first",
                   "MMMMM----- Recipe Extracted from Meal-Master (tm) v6.15", kMealMasterExtract},
        HeaderCase{"quoted", "> MMMMM----- Recipe via Meal-Master (tm) v8.05", kSkipped}));

// A line and whether is_importable_end must take it as the end of an importable recipe.
struct EndCase {
  const char* what;
  std::string line;
  bool ends;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.what; }

class ImportableEndTest : public ::testing::TestWithParam<EndCase> {};

// The line is printed between brackets on failure, so trailing blanks show.
TEST_P(ImportableEndTest, DividersAreRecipeLines) {
  EXPECT_EQ(is_importable_end(GetParam().line), GetParam().ends) << GetParam().what << ": [" << GetParam().line
                                                                 << "]";
}

// These lines end the recipe: hyphens with no label, hyphens and blanks only, a label not closed
// by five hyphens or followed by text, twenty hyphens from column 30 in any line, an "MMMMM"
// footer, and the next header in either framing. The KeepsGoing set shows that a label closed by
// five hyphens, a tilde divider and an MMMMM divider keep the recipe going, even with hyphens at
// column 30.
INSTANTIATE_TEST_SUITE_P(
    EndsTheRecipe, ImportableEndTest,
    ::testing::Values(EndCase{"a plain footer", "-----", true},
                      EndCase{"a footer with trailing blanks", "-----   ", true},
                      EndCase{"a line of hyphens only", kHyphens79, true},
                      EndCase{"a tear line", "--- tear", true},
                      EndCase{"hyphens and blanks, no label", "----------     ----------", true},
                      EndCase{"a label of hyphens and blanks", "----- - - -----", true},
                      EndCase{"a label not closed by five hyphens", "-----GRAVY----", true},
                      EndCase{"text behind the label", "-----GRAVY----- x", true},
                      EndCase{"20 hyphens at column 30 in text", at_column(30, kHyphens20, "  body"), true},
                      // Four leading hyphens make no divider: the hyphens at 30 still end it.
                      EndCase{"a four-hyphen label", at_column(30, kHyphens20, "----GRAVY"), true},
                      EndCase{"the next dash-framed header", "---------- Recipe via Meal-Master (tm) v8.05", true},
                      EndCase{"the next header, framed like a divider",
                              "------------- Recipe Extracted from Meal-Master (tm) Database --------------", true},
                      EndCase{"an MMMMM footer", "MMMMM", true},
                      EndCase{"an MMMMM footer with trailing blanks", "MMMMM  ", true},
                      EndCase{"the next MMMMM-framed header", "MMMMM----- Recipe via Meal-Master (tm) v8.05",
                              true}));

// The long lines are built by append: a literal + std::string draws a false
// -Wrestrict from GCC 12 at -O3.
INSTANTIATE_TEST_SUITE_P(
    KeepsGoing, ImportableEndTest,
    ::testing::Values(
        EndCase{"a labelled divider", "-----------------------------------GRAVY-----------------------------------",
                false},
        EndCase{"the shortest labelled divider", "-----G-----", false},
        EndCase{"a label with blanks and hyphens", "-----  for the sauce - or not  -----", false},
        EndCase{"a labelled divider with trailing blanks", "-----FILLING-----   ", false},
        EndCase{"a tilde divider with hyphens at column 30", std::string("   ~").append(60, '-'), false},
        EndCase{"a tilde divider at column 1", std::string("~").append(60, '-'), false},
        EndCase{"an MMMMM divider", "MMMMM----------------GRAVY----------------", false},
        EndCase{"an MMMMM divider with hyphens at column 30",
                std::string("MMMMM").append(50, '-').append("TOPPING"), false},
        EndCase{"an MMMMM divider without closing hyphens", "MMMMM-----------------------YIELD", false},
        EndCase{"MMMMM and more", "MMMMMx", false},
        EndCase{"four M", "MMMM", false},
        EndCase{"four hyphens", "----", false},
        EndCase{"a body line", "      1 c  flour", false}));

}  // namespace
}  // namespace chow
