// Meal-Master recipes in the extract layouts as later programs export them:
// short rows of hyphens as footers, the head spaced as later versions space
// it, and other programs' markers that only look like an extract header.
// Through both phases, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;
using testing::intermediate;
using testing::k77;
using testing::k79;
using testing::kBegin;
using testing::kImportable;
using testing::kV614;
using testing::kV615;

// In these cases every recipe in MM2LDOUT closes with this line, whichever footer the input used.
const std::string kEnd = "-End Recipe Export-";
// v6.14 extract header: MEALMAST is expected to hold kV614 in its place and k77 as the closing row
// of each recipe under it.
const std::string kFound614 = "------------- Recipe Extracted from Meal-Master (tm) v6.14 -----";
// v6.15 extract header: its recipes close with k79 in MEALMAST instead of k77.
const std::string kFound615 = "---------- Recipe Extracted from Meal-Master (tm) v6.15 ----";
// As a later program writes every header of its extract archives: the
// version digits give way to a word, which chooses the importable layout.
const std::string kDatabase = "------------- Recipe Extracted from Meal-Master (tm) Database --------------";

// One input and the expected bytes of all three output files; each file is always compared, so an
// empty list demands that no recipe reach that file.
struct ExtractCase {
  const char* what;
  std::vector<std::string> input;
  std::vector<std::string> mealmast;    // without the closing line
  std::vector<std::string> import_mmf;  // without the closing line
  // MM2LDOUT lines, compared after CRLF joining with no closing line appended.
  std::vector<std::string> export_records;
};

// gtest prints a parameter through this, so only the case name appears in failure output.
void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.what; }

class ExtractTest : public ::testing::TestWithParam<ExtractCase> {};

// One run per case; the ASSERT stops the case before any file comparison if the run returns
// nonzero.
TEST_P(ExtractTest, RecipesAreWrittenAndConverted) {
  const ExtractCase& c = GetParam();
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf(c.input)), 0) << c.what;
  // v6.14 and v6.15 recipes are expected here and not in IMPORT.MMF, while kDatabase recipes are
  // expected the other way round.
  EXPECT_EQ(rig.file("MEALMAST"), intermediate(c.mealmast)) << c.what;
  EXPECT_EQ(rig.file("IMPORT.MMF"), intermediate(c.import_mmf)) << c.what;
  EXPECT_EQ(rig.file("MM2LDOUT"), crlf(c.export_records)) << c.what;
}

// "-----", 45 hyphens and k77 each end a v6.14 recipe, and each becomes k77 in MEALMAST. "-----
// " ends a v6.15 recipe and becomes k79. "----" and "------ SAUCE ------" stay text. The "chatter"
// between a footer and the next header is dropped.
INSTANTIATE_TEST_SUITE_P(
    Footers, ExtractTest,
    ::testing::Values(
        ExtractCase{"closed by five hyphens, by 45 and by 77: each closed by the layout's row",
                    {"From: a cook", kFound614, "", "     Title: Toast", "Categories: Breads", "  Servings: 2", "",
                     "  2 sl bread", "-----", "chatter", kFound614, "", "     Title: Jam", "Categories: Spreads",
                     "  Servings: 4", "", "  1 c  berries", std::string(45, '-'), kFound614, "", "     Title: Tea",
                     "Categories: Drinks", "  Servings: 1", "", "  1    tea bag", k77, "tail"},
                    {kV614, "", "     Title: Toast", "Categories: Breads", "  Servings: 2", "", "  2 sl bread", k77,
                     kV614, "", "     Title: Jam", "Categories: Spreads", "  Servings: 4", "", "  1 c  berries", k77,
                     kV614, "", "     Title: Tea", "Categories: Drinks", "  Servings: 1", "", "  1    tea bag", k77},
                    {},
                    {kBegin, "", "Title: Toast", "Keywords: breads", "  Servings: 2", "", "  2 sl bread", kEnd,
                     kBegin, "", "Title: Jam", "Keywords: spreads", "  Servings: 4", "", "  1 c  berries", kEnd,
                     kBegin, "", "Title: Tea", "Keywords: drinks", "  Servings: 1", "", "  1    tea bag", kEnd}},
        ExtractCase{"five hyphens and trailing blanks; a row of hyphens with a label stays text",
                    {kFound615, "", "     Title: Pasta", "Categories: Italian", "  Servings: 4", "",
                     "------ SAUCE ------", "  1 cn tomatoes", "-----   ", "tail"},
                    {kV615, "", "     Title: Pasta", "Categories: Italian", "  Servings: 4", "", "------ SAUCE ------",
                     "  1 cn tomatoes", k79},
                    {},
                    {kBegin, "", "Title: Pasta", "Keywords: italian", "  Servings: 4", "", "------ SAUCE ------",
                     "  1 cn tomatoes", kEnd}},
        ExtractCase{"four hyphens are text", {kFound615, "", "     Title: Rice", "----", "  Cook.", "-----", "tail"},
                    {kV615, "", "     Title: Rice", "----", "  Cook.", k79},
                    {},
                    {kBegin, "", "Title: Rice", "----", "  Cook.", kEnd}}));

// The recipes go to IMPORT.MMF under kImportable and MEALMAST stays empty. "      Yield: 6
// servings" becomes "  Servings: 6 servings", while a head already in extract spacing, and
// labelled lines below the fifth line, are copied as they stand.
INSTANTIATE_TEST_SUITE_P(
    HeadLines, ExtractTest,
    ::testing::Values(
        ExtractCase{"a head in the later spacing is rewritten by its labels",
                    {kDatabase, "", "      Title: Pot Roast", " Categories: Beef Sauces", "      Yield: 6 servings", "",
                     "      3 lb beef roast", "-----", kDatabase, "", "      Title: Soup", " Categories: Soups",
                     "   Servings: 4", "", "      1 qt water", "-----", "tail"},
                    {},
                    {kImportable, "", "     Title: Pot Roast", "Categories: Beef Sauces", "  Servings: 6 servings", "",
                     "      3 lb beef roast", k79, kImportable, "", "     Title: Soup", "Categories: Soups",
                     "  Servings: 4", "", "      1 qt water", k79},
                    {kBegin, "", "Title: Pot Roast", "Keywords: beef, sauces", "  Servings: 6 servings", "",
                     "      3 lb beef roast", kEnd, kBegin, "", "Title: Soup", "Keywords: soups", "  Servings: 4", "",
                     "      1 qt water", kEnd}},
        ExtractCase{"a head in the extract spacing is left as it is",
                    {kDatabase, "", "     Title: Pot Roast", "Categories: Beef", "  Servings: 6", "", "  3 lb beef",
                     "-----", "tail"},
                    {},
                    {kImportable, "", "     Title: Pot Roast", "Categories: Beef", "  Servings: 6", "", "  3 lb beef",
                     k79},
                    {kBegin, "", "Title: Pot Roast", "Keywords: beef", "  Servings: 6", "", "  3 lb beef", kEnd}},
        ExtractCase{"a labelled line below the fifth line is left as it is",
                    {kFound615, "", "     Title: Jam", "Categories: Spreads", "  Servings: 4", "      Yield: 2 cups",
                     "   Categories: none", "-----", "tail"},
                    {kV615, "", "     Title: Jam", "Categories: Spreads", "  Servings: 4", "      Yield: 2 cups",
                     "   Categories: none", k79},
                    {},
                    {kBegin, "", "Title: Jam", "Keywords: spreads", "  Servings: 4", "      Yield: 2 cups",
                     "   Categories: none", kEnd}}));

// Another program's end marker run onto a recipe's last text line holds
// "Recipe Ex" where an extract header holds "Recipe Extracted".
TEST(ExtractHeader, AnotherProgramsMarkerStartsNoRecipe) {
  // The input holds no extract header, so the expected result is no recipe in either intermediate
  // file, an empty MM2LDOUT and no error on the screen.
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf({"Exported from another program", "  1 c  flour", "",
                          "Shaw 2-95. -End Recipe Export-", "", "more chatter"})),
            0);
  for (const char* name : {"MEALMAST", "IMPORT.MMF"}) EXPECT_EQ(rig.file(name), intermediate({})) << name;
  // Unlike the intermediate files, MM2LDOUT must be empty down to the last byte.
  EXPECT_EQ(rig.file("MM2LDOUT"), "");
  // Rows 1 to 25 of the final screen are each searched for "ERROR".
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.final_row(row).find("ERROR"), std::string::npos) << row;
}

}  // namespace
}  // namespace chow
