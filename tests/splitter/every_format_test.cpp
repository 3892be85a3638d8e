// One table of a whole recipe per capture: the end of the input loses none
// without a word (a recipe whose end line is the file's last line is
// written, one that the end cuts off stops the run), and every format stops
// on its own error screen, naming the recipe's first line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;
using testing::intermediate;
using testing::kV615;

const std::vector<std::string> kFilesOfARun = {"LARDERLY", "COMPCHEF",   "MEALMAST", "MRS-MAST", "VITTLES",
                                               "OTHER",    "GRIDDLE",    "IMPORT.MMF", "CC2LDOUT", "MM2LDOUT",
                                               "MR2LDOUT", "OT2LDOUT",   "GR2LDOUT", "VT2LDOUT"};

struct Format {
  const char* name;
  std::vector<std::string> recipe;  // whole, its end line last
  int board_row;
  std::string board_label;
  // Where its error screen puts its title and the line to fix.
  int title_row, title_column;
  std::string title;
  int number_row, number_column;
};

void PrintTo(const Format& f, std::ostream* os) { *os << f.name; }

const std::string kMealMasterTitle = "-=< ERROR FOUND IN MEALMASTER RECIPE >=-";

const Format kFormats[] = {
    {"Larderly",
     {"-Begin Recipe Export- Larderly version 0.96", "", "Title: Apple Pie", "Keywords: Desserts", "1 c flour", "",
      "-End Recipe Export-"},
     6, "Larderly", 3, 23, "-=< ERROR IN LARDERLY RECIPE >=-", 16, 17},
    {"CompuChef",
     {"    ***************", "   Apple Pie", "   1 c flour", "", "    *** Recipe end ***"},
     9, "CompChef", 3, 21, "-=< ERROR IN COMPUCHEF RECIPE >=-", 18, 16},
    {"MRS", {"MRS: MASTER RECIPE SYSTEM", "Apple Pie", "1 c flour", "", "--- "}, 15, "MRS-Mast", 1, 19,
     "-=< ERROR IN MRS: TYPE RECIPE >=-", 18, 14},
    {"Vittles", {"=====< RECIPE EXTRACTOR >=====", "Apple Crumble", "2 apples", "", "--- tear"}, 21, "Vittles ", 1,
     18, "-=< ERROR FOUND IN VITTLES TYPE RECIPE >=-", 18, 14},
    {"OTHER", {"---Start", "Apple Pie", "1 c flour", "", "---End"}, 3, "Other   ", 2, 23,
     "-=< ERROR IN OTHER TYPE RECIPE >=-", 16, 18},
    {"Griddle", {"%%%%%%%%%%%%%%%", "%%%%%  Apple Pie", "1 c flour", "", "--- "}, 18, "Griddle ", 2, 19,
     "-=< ERROR FOUND IN A GRIDDLE RECIPE >=-", 16, 17},
    {"Meal-Master importable",
     {"---------- Recipe via Meal-Master (tm) v8.05", "", "      Title: Apple Pie", " Categories: Desserts",
      "   Servings: 4", "", "  1 c flour", "", "-----"},
     12, "MealMast", 1, 20, kMealMasterTitle, 20, 13},
    {"Meal-Master extract",
     {kV615, "", "     Title: Apple Pie", "Categories: Desserts", "  Servings: 4", "", "  1 c flour", "",
      std::string(40, '-')},
     12, "MealMast", 1, 20, kMealMasterTitle, 20, 13},
};

std::vector<std::string> joined(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

std::string without_last_line_end(std::string bytes) {
  bytes.resize(bytes.size() - 2);
  return bytes;
}

class LastLineTest : public ::testing::TestWithParam<Format> {};

// The reference run has one more line behind the end line, as every input
// needed before; its files are checked byte for byte by the capture and
// converter tests.
TEST_P(LastLineTest, AnEndLineOnTheLastLineWritesTheRecipe) {
  const Format& f = GetParam();
  Chow43Rig reference;
  ASSERT_EQ(reference.run(crlf(joined(f.recipe, {"tail"}))), 0);
  const std::string ending_at_end_line = crlf(joined({"From: a cook"}, f.recipe));
  for (const std::string& input : {ending_at_end_line, without_last_line_end(ending_at_end_line)}) {
    Chow43Rig rig;
    ASSERT_EQ(rig.run(input), 0);
    for (const std::string& name : kFilesOfARun) EXPECT_EQ(rig.file(name), reference.file(name)) << name;
    EXPECT_EQ(testing::screen_rows(rig.board())[static_cast<std::size_t>(f.board_row - 1)].substr(0, 14),
              " 1   " + f.board_label + "\xDC");
    EXPECT_EQ(testing::screen_rows(rig.board())[1].substr(24),
              "  E.O.F. at Line  " + std::to_string(f.recipe.size() + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, LastLineTest, ::testing::ValuesIn(kFormats));

class CutOffTest : public ::testing::TestWithParam<Format> {};

// A recipe written before the cut-off one stays in its file; the screen
// names the first line of the recipe that lost its end line, and nothing is
// converted.
TEST_P(CutOffTest, ARecipeWithoutItsEndLineShowsItsScreenNamingItsFirstLine) {
  const Format& f = GetParam();
  const std::vector<std::string> written = {"---Start", "Pear Pie", "", "---End"};
  std::vector<std::string> cut_off = f.recipe;
  cut_off.pop_back();
  for (std::size_t kept = 1; kept <= cut_off.size(); ++kept) {
    if (f.board_label == "Griddle " && kept == 1) continue;  // a signature box: see below
    SCOPED_TRACE("lines kept: " + std::to_string(kept));
    const std::vector<std::string> head(cut_off.begin(), cut_off.begin() + static_cast<long>(kept));
    Chow43Rig rig;
    ASSERT_EQ(rig.run(crlf(joined(joined(written, {"chatter"}), head))), 0);
    EXPECT_EQ(rig.final_row(f.title_row, f.title_column).substr(0, f.title.size()), f.title);
    const std::string number_line = "This recipe starts on line 6  in your";
    EXPECT_EQ(rig.final_row(f.number_row, f.number_column).substr(0, number_line.size()), number_line);
    EXPECT_EQ(rig.file("OTHER"), crlf({"---Start", "Pear Pie", " ", "---End"}));
    EXPECT_FALSE(rig.machine.has_file("OT2LDOUT"));
    EXPECT_EQ(rig.machine.speaker.tones.size(), 101u);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, CutOffTest, ::testing::ValuesIn(kFormats));

class OwnScreenTest : public ::testing::TestWithParam<Format> {};

TEST_P(OwnScreenTest, TwoHundredLinesWithoutTheEndLineShowItsScreenNamingItsFirstLine) {
  const Format& f = GetParam();
  std::vector<std::string> lines = {"chatter", "chatter"};
  lines.insert(lines.end(), f.recipe.begin(), f.recipe.end() - 1);
  lines.insert(lines.end(), 200, "  one more step");
  lines.push_back(f.recipe.back());
  Chow43Rig rig;
  ASSERT_EQ(rig.run(crlf(lines)), 0);
  EXPECT_EQ(rig.final_row(f.title_row, f.title_column).substr(0, f.title.size()), f.title);
  const std::string number_line = "This recipe starts on line 3  in your";
  EXPECT_EQ(rig.final_row(f.number_row, f.number_column).substr(0, number_line.size()), number_line);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, OwnScreenTest, ::testing::ValuesIn(kFormats));

// A row of percent signs at the very end of a mail is a signature box, just
// as one followed by any other second line would be.
TEST(CutOffTest, AGriddleFirstLineAloneAtTheEndIsNoRecipe) {
  for (const std::string& input : {crlf({"chatter", "%%%%%%%%%%%%%%%"}), std::string("%%%%%%%%%%%%%%%")}) {
    Chow43Rig rig;
    ASSERT_EQ(rig.run(input), 0);
    EXPECT_EQ(rig.file("GRIDDLE"), intermediate({}));
    EXPECT_EQ(testing::screen_rows(rig.board())[17].substr(0, 13), " 0   Griddle");
  }
}

// A file joined from several sources: each recipe keeps its lines whatever
// ends them, and both phases write what they write for a CR LF file.
TEST(MixedLineEndsTest, EveryKindOfLineEndEndsALineOfTheInput) {
  const std::string mixed = "From: a cook\r\n"
                            "---Start\r\nApple Pie\r\n1 c flour\r\n\r\n---End\r\n"
                            "chatter\n=====< RECIPE EXTRACTOR >=====\nApple Crumble\n2 apples\n\n--- tear\n"
                            "MRS: MASTER RECIPE SYSTEM\rPear Pie\r\n1 pear\n\r--- \r"
                            "tail";
  Chow43Rig rig;
  ASSERT_EQ(rig.run(mixed), 0);
  EXPECT_EQ(rig.file("OTHER"), intermediate({"---Start", "Apple Pie", "1 c flour", " ", "---End"}));
  EXPECT_EQ(rig.file("VITTLES"),
            intermediate({"=====< RECIPE EXTRACTOR >=====", "Apple Crumble", "2 apples", " ", "--- tear"}));
  EXPECT_EQ(rig.file("MRS-MAST"), intermediate({"MRS: MASTER RECIPE SYSTEM", "Pear Pie", "1 pear", " ", "--- "}));
  EXPECT_EQ(testing::screen_rows(rig.board())[1].substr(24), "  E.O.F. at Line  18");

  Chow43Rig all_crlf;
  ASSERT_EQ(all_crlf.run(crlf({"From: a cook", "---Start", "Apple Pie", "1 c flour", "", "---End", "chatter",
                               "=====< RECIPE EXTRACTOR >=====", "Apple Crumble", "2 apples", "", "--- tear",
                               "MRS: MASTER RECIPE SYSTEM", "Pear Pie", "1 pear", "", "--- ", "tail"})),
            0);
  for (const std::string& name : kFilesOfARun) EXPECT_EQ(rig.file(name), all_crlf.file(name)) << name;
}

}  // namespace
}  // namespace chow
