// Meal-Master recipes as the program itself writes them, with sub-recipe
// dividers and the "MMMMM" framing, through both phases: the intermediate
// file and the export file, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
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
using testing::kImportable;
using testing::kBegin;
using testing::kV614;
using testing::kV615;

// In these cases every recipe in MM2LDOUT closes with this line, whether the input ended it with
// "-----", with "MMMMM" (with or without trailing blanks), with a longer row of hyphens, or with
// no footer before the next header.
const std::string kEnd = "-End Recipe Export-";
// Dash-framed header: IMPORT.MMF gets kImportable in its place and MM2LDOUT gets kBegin, while the
// recipe's footer becomes k79 and kEnd.
const std::string kDashHeader = "---------- Recipe via Meal-Master (tm) v8.05";
// The same header behind "MMMMM" framing, converted just as kDashHeader is and closed by a bare
// "MMMMM" footer instead of "-----".
const std::string kMmmmmHeader = "MMMMM----- Recipe via Meal-Master (tm) v8.05";
// The label between its two runs of hyphens keeps this line inside the recipe, and it is copied
// unchanged into IMPORT.MMF and MM2LDOUT.
const std::string kGravy = "-----------------------------------GRAVY-----------------------------------";
// Three blanks, a tilde and 54 hyphens put hyphens in columns 5 to 58, so they cover 30 to 49, yet
// the line stays inside the recipe and is copied as it stands.
const std::string kTilde = "   ~------------------------------------------------------";
// A labelled MMMMM divider, kept word for word in both outputs, unlike the MMMMM header and
// footer, which are replaced.
const std::string kFilling = "MMMMM---------------------------FILLING--------------------------------";
// Hyphens over columns 30 to 49, as a long divider has them.
const std::string kTopping = "MMMMM" + std::string(50, '-') + "TOPPING";
// v6.14 extract header: the Footers cases expect MEALMAST to hold kV614 in its place and k77 as
// the closing row of each recipe under it, whatever footer the input had.
const std::string kFound614 = "------------- Recipe Extracted from Meal-Master (tm) v6.14 -----";
// v6.15 extract header: its recipes close with k79 in MEALMAST instead of k77.
const std::string kFound615 = "---------- Recipe Extracted from Meal-Master (tm) v6.15 ----";
// As a later program writes every header of its extract archives: the
// version digits give way to a word, which chooses the importable layout.
const std::string kDatabase = "------------- Recipe Extracted from Meal-Master (tm) Database --------------";


// One input file and the bytes each phase must write for it; the test joins input and
// export_records with crlf and wraps import_mmf and mealmast with intermediate before comparing.
struct FramingCase {
  // Case name, printed by PrintTo in place of the whole struct and streamed after each failed
  // check.
  const char* what;
  // Input lines in order; in these cases lines before the first header and after a footer, such as
  // "From: a cook", "chatter" and "tail", reach neither output.
  std::vector<std::string> input;
  // Expected IMPORT.MMF lines; an empty list demands that no recipe reach that file, as in the
  // Footers cases, whose v6.14 and v6.15 recipes are expected in MEALMAST instead.
  std::vector<std::string> import_mmf;
  // Expected MM2LDOUT lines: each recipe sits between kBegin and kEnd, "Title:" loses its lead,
  // and "Categories:" becomes "Keywords:" with the names lowercased and separated by commas.
  std::vector<std::string> export_records;
  /// Where the case writes extracts: MEALMAST without its closing line
  /// (empty: not looked at).
  std::vector<std::string> mealmast = {};
};

// gtest calls this to print a parameter; printing only the name keeps failure output to one line
// instead of dumping every line vector.
void PrintTo(const FramingCase& c, std::ostream* os) { *os << c.what; }

class FramingTest : public ::testing::TestWithParam<FramingCase> {};

// Runs one case through both phases and compares whole files, so a stray blank, a wrong line
// ending or a dropped line fails it.
TEST_P(FramingTest, RecipesAreWrittenWholeAndConverted) {
  const FramingCase& c = GetParam();
  Chow43Rig rig;
  // ASSERT ends the case on a nonzero result, so the file comparisons below run only after a run
  // that returned 0.
  ASSERT_EQ(rig.run(crlf(c.input)), 0) << c.what;
  // IMPORT.MMF is checked in every case, so an empty import_mmf means the file must hold no recipe
  // at all.
  EXPECT_EQ(rig.file("IMPORT.MMF"), intermediate(c.import_mmf)) << c.what;
  // MM2LDOUT is compared with plain CRLF-joined lines, with no closing line added as intermediate
  // does for the other files.
  EXPECT_EQ(rig.file("MM2LDOUT"), crlf(c.export_records)) << c.what;
  // An empty mealmast skips MEALMAST altogether, so cases that leave it empty say nothing about
  // that file.
  if (!c.mealmast.empty()) {
    EXPECT_EQ(rig.file("MEALMAST"), intermediate(c.mealmast)) << c.what;
  }
}

// Worked through the first case: "      Title: Pot Roast" becomes "     Title: Pot Roast" in
// IMPORT.MMF and "Title: Pot Roast" in MM2LDOUT. " Categories: Beef Sauces" becomes "Categories:
// Beef Sauces" and then "Keywords: beef, sauces". In the second case "      Yield: 8 servings" is
// written as "Servings: 8 servings". Dividers, blanks and body lines pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Dividers, FramingTest,
    ::testing::Values(
        FramingCase{"one labelled divider",
                    {"From: a cook", "", kDashHeader, " ", "      Title: Pot Roast", " Categories: Beef Sauces",
                     "   Servings: 6", " ", "      3 lb beef roast", kGravy, "      2 tb flour", " ",
                     "  Stir the flour into the juices.", " ", "-----", "", "tail"},
                    {kImportable, " ", "     Title: Pot Roast", "Categories: Beef Sauces", "Servings: 6", " ",
                     "      3 lb beef roast", kGravy, "      2 tb flour", " ", "  Stir the flour into the juices.",
                     " ", k79},
                    {kBegin, " ", "Title: Pot Roast", "Keywords: beef, sauces", "Servings: 6", " ",
                     "      3 lb beef roast", kGravy, "      2 tb flour", " ", "  Stir the flour into the juices.",
                     " ", kEnd}},
        FramingCase{"two labelled dividers, one with trailing blanks and a label with blanks",
                    {kDashHeader, " ", "      Title: Lemon Tart", " Categories: Pies", "      Yield: 8 servings",
                     " ", "-----------------------------PASTRY-----------------------------   ", "      1 c  flour",
                     "----------------------- FOR THE FILLING -----------------------", "      2    lemons", " ",
                     "  Bake.", "-----", "tail"},
                    {kImportable, " ", "     Title: Lemon Tart", "Categories: Pies", "Servings: 8 servings",
                     " ", "-----------------------------PASTRY-----------------------------   ", "      1 c  flour",
                     "----------------------- FOR THE FILLING -----------------------", "      2    lemons", " ",
                     "  Bake.", k79},
                    {kBegin, " ", "Title: Lemon Tart", "Keywords: pies", "Servings: 8 servings", " ",
                     "-----------------------------PASTRY-----------------------------   ", "      1 c  flour",
                     "----------------------- FOR THE FILLING -----------------------", "      2    lemons", " ",
                     "  Bake.", kEnd}},
        FramingCase{"a tilde divider",
                    {kDashHeader, "", "      Title: Punch", " Categories: Drinks", "   Servings: 4", "",
                     "      1 qt ginger ale", "", kTilde, "   ~-- Chill well before serving.", "", "-----", "tail"},
                    {kImportable, "", "     Title: Punch", "Categories: Drinks", "Servings: 4", "",
                     "      1 qt ginger ale", "", kTilde, "   ~-- Chill well before serving.", "", k79},
                    {kBegin, "", "Title: Punch", "Keywords: drinks", "Servings: 4", "", "      1 qt ginger ale", "",
                     kTilde, "   ~-- Chill well before serving.", "", kEnd}},
        // The header that ends a recipe without footer is examined again and
        // starts its own recipe, so both are written whole.
        FramingCase{"a missing footer: the next header ends the recipe and starts its own",
                    {kDashHeader, " ", "      Title: Stew", " Categories: Beef", "   Servings: 4", "      1 lb beef",
                     kGravy, "      1 c  stock", kMmmmmHeader, " ", "      Title: Bread", " Categories: Misc",
                     "   Servings: 1", "MMMMM", kDashHeader, " ", "      Title: Rice", " Categories: Grains",
                     "   Servings: 2", "      1 c  rice", kDashHeader, " ", "      Title: Tea", " Categories: Drinks",
                     "   Servings: 1", "-----", "tail"},
                    {kImportable, " ", "     Title: Stew", "Categories: Beef", "Servings: 4", "      1 lb beef",
                     kGravy, "      1 c  stock", k79, kImportable, " ", "     Title: Bread", "Categories: Misc",
                     "Servings: 1", k79, kImportable, " ", "     Title: Rice", "Categories: Grains", "Servings: 2",
                     "      1 c  rice", k79, kImportable, " ", "     Title: Tea", "Categories: Drinks",
                     "Servings: 1", k79},
                    {kBegin, " ", "Title: Stew", "Keywords: beef", "Servings: 4", "      1 lb beef", kGravy,
                     "      1 c  stock", kEnd, kBegin, " ", "Title: Bread", "Keywords: misc", "Servings: 1", kEnd,
                     kBegin, " ", "Title: Rice", "Keywords: grains", "Servings: 2", "      1 c  rice", kEnd, kBegin,
                     " ", "Title: Tea", "Keywords: drinks", "Servings: 1", kEnd}},
        FramingCase{"a missing footer before an extract header",
                    {kDashHeader, " ", "      Title: Stew", " Categories: Beef", "   Servings: 4", "      1 lb beef",
                     kV615, "", "     Title: Old Soup", "Categories: Soups", "  Servings: 2", "", "  1 qt water",
                     "", std::string(40, '-'), "tail"},
                    {kImportable, " ", "     Title: Stew", "Categories: Beef", "Servings: 4", "      1 lb beef", k79},
                    {kBegin, " ", "Title: Stew", "Keywords: beef", "Servings: 4", "      1 lb beef", kEnd, kBegin, "",
                     "Title: Old Soup", "Keywords: soups", "  Servings: 2", "", "  1 qt water", "", kEnd}}));

// A short recipe without the empty line after its header has its footer
// where the head lines are rewritten; read as it stands, it still ends the
// recipe instead of becoming a servings line.
INSTANTIATE_TEST_SUITE_P(
    EndLinesAtTheHead, FramingTest,
    ::testing::Values(
        FramingCase{"an MMMMM footer as the fifth line",
                    {kMmmmmHeader, " ", "      Title: Toast", " Categories: Breads", "MMMMM", kMmmmmHeader, " ",
                     "      Title: Jam", " Categories: Spreads", "   Servings: 2", "MMMMM", "tail"},
                    {kImportable, " ", "     Title: Toast", "Categories: Breads", k79, kImportable, " ",
                     "     Title: Jam", "Categories: Spreads", "Servings: 2", k79},
                    {kBegin, " ", "Title: Toast", "Keywords: breads", kEnd, kBegin, " ", "Title: Jam",
                     "Keywords: spreads", "Servings: 2", kEnd}},
        FramingCase{"a dash footer right behind the title, the next header behind the first ingredient",
                    {kDashHeader, "      Title: Water", "-----", kDashHeader, "      Title: Ice", "      1 c water",
                     kDashHeader, "      Title: Tea", " Categories: Drinks", "-----", "tail"},
                    {kImportable, "", "     Title: Water", k79, kImportable, "", "     Title: Ice", "1 c water", k79,
                     kImportable, "", "     Title: Tea", "Categories: Drinks", k79},
                    {kBegin, "", "Title: Water", kEnd, kBegin, "", "Title: Ice", "1 c water", kEnd, kBegin, "",
                     "Title: Tea", "Keywords: drinks", kEnd}}));

// A recipe between kMmmmmHeader and "MMMMM" (trailing blanks allowed) is converted just like a
// dash-framed one. In the mixed file the two framings alternate, the chatter between recipes is
// dropped, and MMMMM dividers such as kFilling stay in the recipe.
INSTANTIATE_TEST_SUITE_P(
    MmmmmFraming, FramingTest,
    ::testing::Values(
        FramingCase{"an MMMMM recipe with dividers, one with hyphens at column 30",
                    {"chatter", kMmmmmHeader, " ", "      Title: Lemon Pie", " Categories: Pies", "   Servings: 8",
                     " ", kFilling, "      1 c  sugar", kTopping, "      3    egg whites", " ", "  Bake.", " ", "MMMMM",
                     "", "tail"},
                    {kImportable, " ", "     Title: Lemon Pie", "Categories: Pies", "Servings: 8", " ", kFilling,
                     "      1 c  sugar", kTopping, "      3    egg whites", " ", "  Bake.", " ", k79},
                    {kBegin, " ", "Title: Lemon Pie", "Keywords: pies", "Servings: 8", " ", kFilling,
                     "      1 c  sugar", kTopping, "      3    egg whites", " ", "  Bake.", " ", kEnd}},
        FramingCase{"a mixed file, chatter between the recipes dropped",
                    {kDashHeader, " ", "      Title: One", " Categories: A", "   Servings: 1", "      1 a", "-----", "",
                     "chatter", kMmmmmHeader, " ", "      Title: Two", " Categories: B", "   Servings: 2", kFilling,
                     "      2 b", "MMMMM   ", "", kDashHeader, " ", "      Title: Three", " Categories: C",
                     "   Servings: 3", kGravy, "      3 c", "-----", kMmmmmHeader, " ", "      Title: Four",
                     " Categories: D", "   Servings: 4", "      4 d", "MMMMM", "tail"},
                    {kImportable, " ", "     Title: One", "Categories: A", "Servings: 1", "      1 a", k79,
                     kImportable, " ", "     Title: Two", "Categories: B", "Servings: 2", kFilling, "      2 b", k79,
                     kImportable, " ", "     Title: Three", "Categories: C", "Servings: 3", kGravy, "      3 c", k79,
                     kImportable, " ", "     Title: Four", "Categories: D", "Servings: 4", "      4 d", k79},
                    {kBegin, " ", "Title: One", "Keywords: a", "Servings: 1", "      1 a", kEnd,
                     kBegin, " ", "Title: Two", "Keywords: b", "Servings: 2", kFilling, "      2 b", kEnd,
                     kBegin, " ", "Title: Three", "Keywords: c", "Servings: 3", kGravy, "      3 c", kEnd,
                     kBegin, " ", "Title: Four", "Keywords: d", "Servings: 4", "      4 d", kEnd}}));

// Head lines are found by their labels, where later versions put them and
// leave out those they have nothing for; unlabelled heads keep the rules of
// their positions.
INSTANTIATE_TEST_SUITE_P(
    Heads, FramingTest,
    ::testing::Values(
        FramingCase{"a head without the empty line behind the header, a servings line before the first ingredient",
                    {kMmmmmHeader, "      Title: Hash Browns", " Categories: Potatoes, Breakfast", "      Yield: 4 servings",
                     "      2 lb frozen hash brown potatoes", "  Fry.", "MMMMM", "tail"},
                    {kImportable, "", "     Title: Hash Browns", "Categories: Potatoes, Breakfast",
                     "Servings: 4 servings", "      2 lb frozen hash brown potatoes", "  Fry.", k79},
                    {kBegin, "", "Title: Hash Browns", "Keywords: potatoes, breakfast", "Servings: 4 servings",
                     "      2 lb frozen hash brown potatoes", "  Fry.", kEnd}},
        FramingCase{"no categories: the ingredient behind the servings line keeps its columns",
                    {kDashHeader, "", "      Title: Toast", "   Servings: 1", "      1    slice bread", "-----", "tail"},
                    {kImportable, "", "     Title: Toast", "Servings: 1", "      1    slice bread", k79},
                    {kBegin, "", "Title: Toast", "Servings: 1", "      1    slice bread", kEnd}},
        FramingCase{"no servings line at all: the fifth line gets the servings label as before",
                    {kDashHeader, "", "      Title: Tea", " Categories: Drinks", "", "      1    tea bag", "-----",
                     "tail"},
                    {kImportable, "", "     Title: Tea", "Categories: Drinks", "  Servings: ", "      1    tea bag",
                     k79},
                    {kBegin, "", "Title: Tea", "Keywords: drinks", "  Servings: ", "      1    tea bag", kEnd}},
        FramingCase{"labels out of their places",
                    {kDashHeader, "", " Categories: Soups", "      Title: Stew", "      Yield: 2 quarts", "  1 onion",
                     "-----", "tail"},
                    {kImportable, "", "Categories: Soups", "     Title: Stew", "Servings: 2 quarts", "  1 onion", k79},
                    {kBegin, "", "Keywords: soups", "Title: Stew", "Servings: 2 quarts", "  1 onion", kEnd}},
        FramingCase{"an unlabelled head is rewritten by its positions",
                    {kDashHeader, " ", "  Pot Roast", "  Beef", "  6", "      3 lb beef roast", "-----", "tail"},
                    {kImportable, " ", "     Pot Roast", "Beef", "  Servings: 6", "      3 lb beef roast", k79},
                    {kBegin, " ", "     Pot Roast", "Beef", "  Servings: 6", "      3 lb beef roast", kEnd}}));

// The inserted empty line takes one of the 200 places, so one input line
// less fits, and the screen's line, counted back 200 from the last line
// read, is the line before the header, as for a recipe already in the
// export format.
TEST(HeadsTest, TheInsertedEmptyLineCountsTowardTheTwoHundred) {
  // Builds a dash-framed recipe of body_lines steps after one "chatter" line; with the header,
  // title and footer, the input holds body_lines + 4 lines.
  const auto recipe_of = [](int body_lines) {
    std::vector<std::string> lines = {"chatter", kDashHeader, "      Title: Long"};
    for (int i = 0; i < body_lines; ++i) lines.push_back("  step " + std::to_string(i));
    lines.push_back("-----");
    return crlf(lines);
  };
  // With 197 steps, the header, the inserted empty line, the title and the steps fill exactly 200
  // places.
  Chow43Rig fits;
  ASSERT_EQ(fits.run(recipe_of(197)), 0);
  const std::string written = fits.file("IMPORT.MMF");
  // kImportable, the empty line, the title, 197 steps and k79 make 201 written lines; the extra 1
  // counts the closing line that intermediate files carry.
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 201 + 1);
  // With 198 steps the recipe needs one place more than fits; the run still has to return 0.
  Chow43Rig too_long;
  ASSERT_EQ(too_long.run(recipe_of(198)), 0);
  EXPECT_EQ(too_long.final_row(20, 13).substr(0, 37), "This recipe starts on line 1  in your");
}

// Three recipes, two MMMMM-framed with a dash-framed one between them; the expected count of 3 on
// the MealMast row shows that the dash-framed recipe is counted there too.
TEST(MmmmmFramingTest, EveryRecipeCountsOnTheMealMasterRow) {
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf({kMmmmmHeader, " ", "Title", "Cat", "S", "MMMMM", kDashHeader, " ", "Title", "Cat", "S",
                          "-----", kMmmmmHeader, " ", "Title", "Cat", "S", "MMMMM", "tail"})),
            0);
  EXPECT_EQ(testing::screen_rows(rig.board())[11], " 3   MealMast\xDC\xDC\xDC");
}

// Extracts as later programs export them: short footers, the head spaced as
// later versions space it.
INSTANTIATE_TEST_SUITE_P(
    Footers, FramingTest,
    ::testing::Values(
        FramingCase{
            "closed by five hyphens, by 45 and by 77: each closed by the layout's row",
            {"From: a cook",
             kFound614,
             "",
             "     Title: Toast",
             "Categories: Breads",
             "  Servings: 2",
             "",
             "  2 sl bread",
             "-----",
             "chatter",
             kFound614,
             "",
             "     Title: Jam",
             "Categories: Spreads",
             "  Servings: 4",
             "",
             "  1 c  berries",
             std::string(45, '-'),
             kFound614,
             "",
             "     Title: Tea",
             "Categories: Drinks",
             "  Servings: 1",
             "",
             "  1    tea bag",
             k77,
             "tail"},
            {},
            {kBegin, "", "Title: Toast", "Keywords: breads",  "  Servings: 2", "", "  2 sl bread",   kEnd,
             kBegin, "", "Title: Jam",   "Keywords: spreads", "  Servings: 4", "", "  1 c  berries", kEnd,
             kBegin, "", "Title: Tea",   "Keywords: drinks",  "  Servings: 1", "", "  1    tea bag", kEnd},
            std::vector<std::string>{
                kV614, "", "     Title: Toast", "Categories: Breads",  "  Servings: 2", "", "  2 sl bread",   k77,
                kV614, "", "     Title: Jam",   "Categories: Spreads", "  Servings: 4", "", "  1 c  berries", k77,
                kV614, "", "     Title: Tea",   "Categories: Drinks",  "  Servings: 1", "", "  1    tea bag", k77}},
        FramingCase{"five hyphens and trailing blanks; a row of hyphens with a label stays text",
                    {kFound615, "", "     Title: Pasta", "Categories: Italian", "  Servings: 4", "",
                     "------ SAUCE ------", "  1 cn tomatoes", "-----   ", "tail"},
                    {},
                    {kBegin, "", "Title: Pasta", "Keywords: italian", "  Servings: 4", "", "------ SAUCE ------",
                     "  1 cn tomatoes", kEnd},
                    {kV615, "", "     Title: Pasta", "Categories: Italian", "  Servings: 4", "",
                                             "------ SAUCE ------", "  1 cn tomatoes", k79}},
        FramingCase{"four hyphens are text",
                    {kFound615, "", "     Title: Rice", "----", "  Cook.", "-----", "tail"},
                    {},
                    {kBegin, "", "Title: Rice", "----", "  Cook.", kEnd},
                    {kV615, "", "     Title: Rice", "----", "  Cook.", k79}}));

// kDatabase headers send their recipes to IMPORT.MMF under kImportable. A head in the later
// spacing is rewritten to the extract spacing, so "      Yield: 6 servings" becomes "  Servings: 6
// servings" with two leading blanks. A head already in that spacing, and labelled lines below the
// fifth line, are copied unchanged.
INSTANTIATE_TEST_SUITE_P(
    HeadLines, FramingTest,
    ::testing::Values(
        FramingCase{"a head in the later spacing is rewritten by its labels",
                    {kDatabase, "", "      Title: Pot Roast", " Categories: Beef Sauces", "      Yield: 6 servings", "",
                     "      3 lb beef roast", "-----", kDatabase, "", "      Title: Soup", " Categories: Soups",
                     "   Servings: 4", "", "      1 qt water", "-----", "tail"},
                    {kImportable, "", "     Title: Pot Roast", "Categories: Beef Sauces", "  Servings: 6 servings", "",
                     "      3 lb beef roast", k79, kImportable, "", "     Title: Soup", "Categories: Soups",
                     "  Servings: 4", "", "      1 qt water", k79},
                    {kBegin, "", "Title: Pot Roast", "Keywords: beef, sauces", "  Servings: 6 servings", "",
                     "      3 lb beef roast", kEnd, kBegin, "", "Title: Soup", "Keywords: soups", "  Servings: 4", "",
                     "      1 qt water", kEnd}},
        FramingCase{
            "a head in the extract spacing is left as it is",
            {kDatabase, "", "     Title: Pot Roast", "Categories: Beef", "  Servings: 6", "", "  3 lb beef", "-----",
             "tail"},
            {kImportable, "", "     Title: Pot Roast", "Categories: Beef", "  Servings: 6", "", "  3 lb beef", k79},
            {kBegin, "", "Title: Pot Roast", "Keywords: beef", "  Servings: 6", "", "  3 lb beef", kEnd}},
        FramingCase{"a labelled line below the fifth line is left as it is",
                    {kFound615, "", "     Title: Jam", "Categories: Spreads", "  Servings: 4", "      Yield: 2 cups",
                     "   Categories: none", "-----", "tail"},
                    {},
                    {kBegin, "", "Title: Jam", "Keywords: spreads", "  Servings: 4", "      Yield: 2 cups",
                     "   Categories: none", kEnd},
                    {kV615, "", "     Title: Jam", "Categories: Spreads", "  Servings: 4",
                                             "      Yield: 2 cups", "   Categories: none", k79}}));

// Another program's end marker run onto a recipe's last text line holds
// "Recipe Ex" where an extract header holds "Recipe Extracted".
TEST(ExtractHeader, AnotherProgramsMarkerStartsNoRecipe) {
  // The expected result is no recipe in either intermediate file, an empty MM2LDOUT, and no
  // "ERROR" on any of the 25 screen rows.
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf({"Exported from another program", "  1 c  flour", "",
                          "Shaw 2-95. -End Recipe Export-", "", "more chatter"})),
            0);
  // Both intermediate files must match intermediate({}), the form of a file that holds no recipe.
  for (const char* name : {"MEALMAST", "IMPORT.MMF"}) EXPECT_EQ(rig.file(name), intermediate({})) << name;
  // MM2LDOUT must be wholly empty, not even a closing line.
  EXPECT_EQ(rig.file("MM2LDOUT"), "");
  // Every final screen row from 1 to 25 is searched, so an error message anywhere on the screen
  // fails the test.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(rig.final_row(row).find("ERROR"), std::string::npos) << row;
}

}  // namespace
}  // namespace chow
