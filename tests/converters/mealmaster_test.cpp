#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

const std::string kImportable =
    "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3";
const std::string kExtract615 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------";
const std::string kExtract614 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------";
const std::string kDashes79(79, '-');
const std::string kDashes77(77, '-');
const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

std::vector<std::string> recipe(const std::string& header, const std::string& title_line,
                                const std::string& category_line,
                                const std::string& end = kDashes79) {
  return {header, "", title_line, category_line, "  Servings: 4", "", "      1 lb steak", " ", end};
}

std::string convert_new(const CasingFlags& flags, const std::vector<std::string>& lines) {
  return convert(convert_mealmaster_new, "IMPORT.MMF", "MM2LDOUT", flags, lines);
}

std::string record(const std::string& title, const std::string& keywords) {
  return crlf({kHeaderLine, "", title, keywords, "  Servings: 4", "", "      1 lb steak", " ",
               kEndLine});
}

struct FlagsCase {
  CasingFlags flags;
  const char* title;
  const char* keywords;
};

class MealMasterFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(MealMasterFlags, CaseTitleAndKeywordList) {
  const FlagsCase& c = GetParam();
  EXPECT_EQ(convert_new(c.flags, recipe(kImportable, "     Title: Chicken-fried STEAK (texas)",
                                        "Categories: Main dish Beef Italian")),
            record(c.title, c.keywords));
}

INSTANTIATE_TEST_SUITE_P(
    Choices, MealMasterFlags,
    ::testing::Values(
        FlagsCase{{1, 1, 0}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: MAIN DISH, BEEF, ITALIAN"},
        FlagsCase{{1, 0, 0}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: main dish, beef, italian"},
        FlagsCase{{1, 0, 1}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: Main Dish, Beef, Italian"},
        FlagsCase{{0, 1, 0}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: Main Dish, Beef, Italian"},
        FlagsCase{{0, 0, 0}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: main dish, beef, italian"},
        // Combinations the configuration program never writes.
        FlagsCase{{1, 1, 1}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: MAIN DISH, BEEF, ITALIAN"},
        FlagsCase{{0, 1, 1}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: main dish, beef, italian"},
        FlagsCase{{1, 2, 0}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: main dish, beef, italian"}));

struct LineCase {
  std::string category_line;
  CasingFlags flags;
  const char* keywords;
};

TEST(MealMaster, KeywordListFromSpaceSeparatedCategories) {
  const LineCase cases[] = {
      // Two-word categories are protected only at the head of the list.
      {"Categories: Beef Main dish", {0, 0, 0}, "Keywords: beef, main, dish"},
      {"Categories: ground beef Chili", {0, 0, 0}, "Keywords: ground beef, chili"},
      {"Categories: Main dishes Beef", {0, 0, 0}, "Keywords: main dishes, beef"},
      {"Categories: Side dish Meat loaf", {0, 0, 0}, "Keywords: side dish, meat, loaf"},
      {"Categories: Meat loaf", {0, 0, 0}, "Keywords: meat loaf"},
      // Every space is an entry's end, so runs of spaces give empty entries.
      {"Categories: beef  pork", {0, 0, 0}, "Keywords: beef, , pork"},
      {"Categories: Soups, Beef", {0, 0, 0}, "Keywords: soups, , beef"},
      {"Categories: soups,beef", {0, 0, 0}, "Keywords: soups, beef"},
      {"Categories: a b c d e f", {0, 0, 0}, "Keywords: a, b, c, d, e, f"},
      {"Categories:   Beef   ", {0, 1, 0}, "Keywords: Beef"},
      // Nothing listed: the default keyword, cased as any list.
      {"Categories: ", {1, 1, 0}, "Keywords: MISC"},
      {"Categories:    ", {1, 0, 1}, "Keywords: Misc"},
      {"Categories: ", {1, 0, 0}, "Keywords: misc"},
      // A separator at the end has nothing behind it to raise.
      {"Categories: beef (", {0, 1, 0}, "Keywords: Beef, ("},
      {"Categories: stew-", {0, 1, 0}, "Keywords: Stew-"},
      // Only the exact label counts.
      {"Categories:Beef", {0, 0, 0}, "Categories:Beef"},
      {"CATEGORIES: Beef", {0, 0, 0}, "CATEGORIES: Beef"},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(convert_new(c.flags, recipe(kImportable, "     Title: 42", c.category_line)),
              record("Title: 42", c.keywords))
        << c.category_line;
  }
}

TEST(MealMaster, TitleCutAtTheFirstPlus) {
  struct Case {
    std::string title_line;
    CasingFlags flags;
    const char* title;
  };
  const Case cases[] = {
      {"     Title: Apple pie + ice cream", {0, 1, 0}, "Title: Apple Pie "},
      {"     Title: pie+cream+more", {1, 1, 0}, "Title: PIE"},
      {"     Title: +extra", {0, 1, 0}, "Title: "},
      {"     Title:    spaced out   ", {0, 1, 0}, "Title: Spaced Out"},
      {"     Title: ", {0, 1, 0}, "Title: "},
      {"    Title: four blanks", {0, 1, 0}, "    Title: four blanks"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert_new(c.flags, recipe(kImportable, c.title_line, "Categories: 42")),
              record(c.title, "Keywords: 42"))
        << c.title_line;
  }
}

TEST(MealMaster, EveryTitleLineIsConvertedButTheOneBehindTheHeader) {
  std::vector<std::string> lines{kImportable, "     Title: right behind", "     Title: one",
                                 "x",         "     Title: two",          kDashes79};
  EXPECT_EQ(convert_new({0, 0, 0}, lines),
            crlf({kHeaderLine, "     Title: right behind", "Title: One", "x", "Title: Two",
                  kEndLine}));
}

TEST(MealMaster, OldConverterTakesBothExtractHeadersAndBothEndLines) {
  std::vector<std::string> lines =
      recipe(kExtract615, "     Title: one", "Categories: Soups", kDashes77);
  for (const std::string& line :
       recipe(kExtract614, "     Title: two", "Categories: Beef", kDashes79)) {
    lines.push_back(line);
  }
  // The importable header is not one of its headers.
  for (const std::string& line : recipe(kImportable, "     Title: three", "Categories: Pie")) {
    lines.push_back(line);
  }
  std::string expected = record("Title: One", "Keywords: soups") +
                         record("Title: Two", "Keywords: beef") +
                         crlf({kImportable, "", "Title: Three", "Keywords: pie", "  Servings: 4",
                               "", "      1 lb steak", " ", kEndLine});
  EXPECT_EQ(convert(convert_mealmaster_old, "MEALMAST", "MM2LDOUT", {0, 0, 0}, lines), expected);
  // Nor are the extract headers the new converter's; other dashes end nothing.
  std::vector<std::string> other_lines{kExtract615, "x", std::string(78, '-'), kDashes77};
  EXPECT_EQ(convert_new({0, 0, 0}, other_lines),
            crlf({kExtract615, "x", std::string(78, '-'), kEndLine}));
}

TEST(MealMaster, AppendsToTheExportFileAtItsEndOfFileMark) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("MM2LDOUT", "earlier run\r\n\x1a\x1a junk");
  machine.put_file("IMPORT.MMF", intermediate({kImportable, "", "new", kDashes79}));
  machine.put_file("MEALMAST", intermediate({kExtract615, "", "old", kDashes77}));
  auto both = [](Program& program) {
    convert_mealmaster_new(program);
    program.files().close_all();
    convert_mealmaster_old(program);
  };
  EXPECT_EQ(machine.run("CHOW43", 255, both), 0);
  std::string one_run =
      crlf({kHeaderLine, "", "new", kEndLine}) + crlf({kHeaderLine, "", "old", kEndLine});
  EXPECT_EQ(machine.file("MM2LDOUT"), "earlier run\r\n" + one_run);
  // A second run adds its records behind the first run's.
  EXPECT_EQ(machine.run("CHOW43", 255, both), 0);
  EXPECT_EQ(machine.file("MM2LDOUT"), "earlier run\r\n" + one_run + one_run);
}

// Each of a run's two appends looks for the mark in the file's last 128
// bytes as it then stands: once the first has cut the file at a late mark,
// an earlier one comes within reach of the second. Only what stood behind
// the first mark, which no reader of the file ever saw, is lost.
TEST(MealMaster, SecondAppendOfARunTakesAnEarlierMarkThatCameWithinReach) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  const std::string seen = "earlier run\r\n";
  machine.put_file("MM2LDOUT", seen + "\x1a" + std::string(120, 'x') + "\x1a" + "old tail");
  machine.put_file("IMPORT.MMF", intermediate({}));
  machine.put_file("MEALMAST", intermediate({kExtract615, "", "old", kDashes77}));
  EXPECT_EQ(machine.run("CHOW43", 255,
                        [](Program& program) {
                          convert_mealmaster_new(program);
                          program.close_all_files();
                          convert_mealmaster_old(program);
                        }),
            0);
  EXPECT_EQ(machine.file("MM2LDOUT"), seen + crlf({kHeaderLine, "", "old", kEndLine}));
}

TEST(MealMaster, FileEndingBehindTheHeaderWritesNothing) {
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{kImportable}, std::vector<std::string>{kImportable, "x"}}) {
    FakeMachine machine;
    machine.put_file("CHOW.CFG", "");
    machine.put_file("IMPORT.MMF", crlf(lines));
    EXPECT_EQ(run_converter(machine, convert_mealmaster_new), 0);
    EXPECT_EQ(machine.file("MM2LDOUT"), "");
  }
}

}  // namespace
}  // namespace chow::testing
