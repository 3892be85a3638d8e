/*
 * Tests the two MealMaster converters: the new one reads IMPORT.MMF and the old one reads
 * MEALMAST, and both append to MM2LDOUT. recipe() builds a nine-line recipe and record() builds
 * the export it should give from the same body, so each case varies only the header, title,
 * category and end lines. A header becomes the export header and the line behind it is copied
 * untouched, while '     Title: ' and 'Categories: ' lines are rewritten and a dash line becomes
 * the end line. Cases cover casing flags, category lists, titles cut at '+', each converter's
 * headers and end lines, appending at an end-of-file mark, and input that stops early.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

// This is the new converter's header; the old converter copies it unchanged but still rewrites the
// title and category lines behind it.
const std::string kImportable =
    "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3";
const std::string kExtract615 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------";
const std::string kExtract614 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------";
// Lines of 77 and of 79 dashes each become the end line in either converter, while 78 dashes are
// copied.
const std::string kDashes79(79, '-');
const std::string kDashes77(77, '-');
const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

std::vector<std::string> recipe(const std::string& header, const std::string& title_line,
                                const std::string& category_line,
                                const std::string& end = kDashes79) {
  // The second line sits right behind the header, where it is always copied as it stands.
  return {header, "", title_line, category_line, "  Servings: 4", "", "      1 lb steak", " ", end};
}

std::string convert_new(const CasingFlags& flags, const std::vector<std::string>& lines) {
  return convert(convert_mealmaster_new, "IMPORT.MMF", "MM2LDOUT", flags, lines);
}

std::string record(const std::string& title, const std::string& keywords) {
  // These are recipe()'s nine lines, with the header and end replaced and the title and keyword
  // lines given ready-made.
  return crlf({kHeaderLine, "", title, keywords, "  Servings: 4", "", "      1 lb steak", " ",
               kEndLine});
}

struct FlagsCase {
  CasingFlags flags;
  const char* title;
  const char* keywords;
};

void PrintTo(const FlagsCase& c, std::ostream* out) {
  *out << "flags ";
  PrintTo(c.flags, out);
}

class MealMasterFlags : public ::testing::TestWithParam<FlagsCase> {};

// Capitalising raises each letter that follows a non-letter, so 'Chicken-fried STEAK (texas)'
// gives 'Chicken-Fried Steak (Texas)'. 'Main dish' is one of the protected heads, so the
// blank-separated list yields three keywords.
TEST_P(MealMasterFlags, CaseTitleAndKeywordList) {
  const FlagsCase& c = GetParam();
  EXPECT_EQ(convert_new(c.flags, recipe(kImportable, "     Title: Chicken-fried STEAK (texas)",
                                        "Categories: Main dish Beef Italian")),
            record(c.title, c.keywords));
}

// The last three rows pin what other values give; for example, {1,2,0} yields a capitalised title
// with lower-case keywords.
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

// The text after the label is trimmed before it is split, so a label followed only by blanks falls
// back to Misc. The label needs its exact case and the blank after the colon; otherwise the line
// is copied unchanged.
TEST(MealMaster, KeywordListEdgesAndLabel) {
  const LineCase cases[] = {
      {"Categories:   Beef   ", {0, 1, 0}, "Keywords: Beef"},
      {"Categories:    ", {1, 0, 1}, "Keywords: Misc"},
      // A separator at the end has nothing behind it to raise.
      {"Categories: beef (", {0, 1, 0}, "Keywords: Beef, ("},
      {"Categories: stew-", {0, 1, 0}, "Keywords: Stew-"},
      {"Categories: soups, stew-", {0, 1, 0}, "Keywords: Soups, Stew-"},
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

// The keyword list of one category text, in each of the three keyword
// styles.
struct CategoryCase {
  // This part of the test name must hold only letters, digits or underscores, because
  // category_case_name builds the parameter names from it.
  const char* name;
  const char* categories;
  // These hold the expected text for each keyword style; Option::keywords picks one of them.
  const char* upper;
  const char* lower;
  const char* capitalised;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.name; }

// The options CHOWCFG offers, with the style each gives keywords.
struct Option {
  int number;
  CasingFlags flags;
  // Points at the CategoryCase member holding the expected keyword text for this option's style.
  const char* CategoryCase::*keywords;
};

void PrintTo(const Option& option, std::ostream* os) { *os << "option " << option.number; }

// Options 3 and 4 both capitalise keywords and options 2 and 5 both lower them; they differ only
// in title case, which the title '42' cannot show.
const Option kOptions[] = {
    {1, {1, 1, 0}, &CategoryCase::upper},       {2, {1, 0, 0}, &CategoryCase::lower},
    {3, {1, 0, 1}, &CategoryCase::capitalised}, {4, {0, 1, 0}, &CategoryCase::capitalised},
    {5, {0, 0, 0}, &CategoryCase::lower},
};

// Older versions separate categories by blanks. A list that begins with a
// capital keeps a word that does not with the category before it; one of
// the four two-word heads at the front stays whole; runs of blanks only set
// the list out.
const CategoryCase kBlankSeparated[] = {
    {"OneCategoryOfTwoWords", "Other sauce", "OTHER SAUCE", "other sauce", "Other Sauce"},
    {"CutOffCategory", "Pies and ta", "PIES AND TA", "pies and ta", "Pies And Ta"},
    {"AmpersandGoesOn", "Soups & ste", "SOUPS & STE", "soups & ste", "Soups & Ste"},
    {"HeadLaterInACapitalisedList", "German Meats Main dish", "GERMAN, MEATS, MAIN DISH",
     "german, meats, main dish", "German, Meats, Main Dish"},
    {"CapitalisedWordsEach", "Dips Appetizers", "DIPS, APPETIZERS", "dips, appetizers", "Dips, Appetizers"},
    {"AllCapitalsOneWordEach", "ICE CREAM DESSERTS", "ICE, CREAM, DESSERTS", "ice, cream, desserts",
     "Ice, Cream, Desserts"},
    {"LowerCaseListOneWordEach", "dips appetizers spreads", "DIPS, APPETIZERS, SPREADS",
     "dips, appetizers, spreads", "Dips, Appetizers, Spreads"},
    {"LowerCaseHeadFirst", "ground beef chili", "GROUND BEEF, CHILI", "ground beef, chili", "Ground Beef, Chili"},
    {"LowerCaseHeadLater", "beef main dish", "BEEF, MAIN, DISH", "beef, main, dish", "Beef, Main, Dish"},
    {"HeadThenCategoryOfTwoWords", "Side dish Meat loaf", "SIDE DISH, MEAT LOAF", "side dish, meat loaf",
     "Side Dish, Meat Loaf"},
    {"HeadInCapitals", "MAIN DISH BEEF", "MAIN DISH, BEEF", "main dish, beef", "Main Dish, Beef"},
    {"HeadComparedOverItsCharacters", "main dishes Beef", "MAIN DISHES, BEEF", "main dishes, beef",
     "Main Dishes, Beef"},
    {"DoubleBlanksSetTheListOut", "Beef  Pork   Stews", "BEEF, PORK, STEWS", "beef, pork, stews",
     "Beef, Pork, Stews"},
    {"DoubleBlankInsideACategory", "Ice  cream", "ICE CREAM", "ice cream", "Ice Cream"},
    {"SixOneLetterCategories", "a b c d e f", "A, B, C, D, E, F", "a, b, c, d, e, f", "A, B, C, D, E, F"},
    {"NothingListed", "", "MISC", "misc", "Misc"},
};

// Later versions separate categories by commas; a category keeps its own
// blanks and empty entries are dropped.
const CategoryCase kCommaSeparated[] = {
    {"CommaAndBlank", "Appetizers, Spreads, New england", "APPETIZERS, SPREADS, NEW ENGLAND",
     "appetizers, spreads, new england", "Appetizers, Spreads, New England"},
    {"CommaWithoutBlank", "Soups,beef", "SOUPS, BEEF", "soups, beef", "Soups, Beef"},
    {"BlanksAroundCommas", "  Soups ,beef  ,   Stews  ", "SOUPS, BEEF, STEWS",
     "soups, beef, stews", "Soups, Beef, Stews"},
    {"EntryWithAnAmpersand", "Cookies & Squares, Cakes", "COOKIES & SQUARES, CAKES",
     "cookies & squares, cakes", "Cookies & Squares, Cakes"},
    {"BlanksInsideAnEntryStay", "New  england, Beef", "NEW  ENGLAND, BEEF",
     "new  england, beef", "New  England, Beef"},
    {"EmptyEntriesDropped", "Soups,, , ,Beef", "SOUPS, BEEF", "soups, beef", "Soups, Beef"},
    {"LeadingAndTrailingComma", ", Soups,", "SOUPS", "soups", "Soups"},
    {"SingleComma", ",", "MISC", "misc", "Misc"},
    {"OnlyCommasAndBlanks", " , ,  ", "MISC", "misc", "Misc"},
    {"ProtectedHeadAsAnEntry", "Main dish, Beef", "MAIN DISH, BEEF", "main dish, beef",
     "Main Dish, Beef"},
    {"TwoWordEntryAfterTheHead", "Beef, Main dish, Low fat", "BEEF, MAIN DISH, LOW FAT",
     "beef, main dish, low fat", "Beef, Main Dish, Low Fat"},
};

// Every category case runs under every option, so each list is checked in all five keyword styles.
class MealMasterCategories
    : public ::testing::TestWithParam<std::tuple<CategoryCase, Option>> {};

TEST_P(MealMasterCategories, GiveTheKeywordListInBothConverters) {
  const auto& [c, option] = GetParam();
  // Both converters must give the same record for the same text. For example, 'German Meats Main
  // dish' splits at capitals into 'German, Meats, Main dish', while 'beef main dish' is all lower
  // case and splits at every blank, because a head is kept whole only at the front.
  const std::string categories = std::string("Categories: ") + c.categories;
  const std::string expected = record("Title: 42", std::string("Keywords: ") + c.*option.keywords);
  EXPECT_EQ(convert_new(option.flags, recipe(kImportable, "     Title: 42", categories)), expected);
  EXPECT_EQ(convert(convert_mealmaster_old, "MEALMAST", "MM2LDOUT", option.flags,
                    recipe(kExtract615, "     Title: 42", categories)),
            expected);
}

// Names such as 'CommaWithoutBlank_Option4' must be unique in an instantiation and use only
// characters gtest allows in parameter names.
std::string category_case_name(
    const ::testing::TestParamInfo<MealMasterCategories::ParamType>& info) {
  const auto& [c, option] = info.param;
  return std::string(c.name) + "_Option" + std::to_string(option.number);
}

INSTANTIATE_TEST_SUITE_P(BlankSeparated, MealMasterCategories,
                         ::testing::Combine(::testing::ValuesIn(kBlankSeparated),
                                            ::testing::ValuesIn(kOptions)),
                         category_case_name);

INSTANTIATE_TEST_SUITE_P(CommaSeparated, MealMasterCategories,
                         ::testing::Combine(::testing::ValuesIn(kCommaSeparated),
                                            ::testing::ValuesIn(kOptions)),
                         category_case_name);

// A later version's recipe, with its comma list, beside an older version's
// blank-separated one, under option 4.
TEST(MealMaster, CommaAndBlankCategoryListsByteForByte) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "0\r\n1\r\n0\r\n");
  // The first list holds commas, so it splits there, dropping the empty entry and trimming the
  // trailing blank. The second has none, so it splits by blanks, keeping 'Main dish' whole and
  // letting the double blank only separate.
  machine.put_file("IMPORT.MMF",
                   "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3\r\n"
                   " \r\n"
                   "     Title: Clam dip\r\n"
                   "Categories: Appetizers, Spreads,, New england \r\n"
                   "  Servings: 6\r\n"
                   " \r\n"
                   "      8 oz cream cheese\r\n"
                   "      1 cn minced clams\r\n"
                   " \r\n"
                   "  Blend and chill.\r\n"
                   " \r\n"
                   "-------------------------------------------------------------------------------\r\n"
                   "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3\r\n"
                   "\r\n"
                   "     Title: Fish stew\r\n"
                   "Categories: Main dish Seafood  Soups\r\n"
                   "  Servings: 4\r\n"
                   "\r\n"
                   "      1 lb cod\r\n"
                   "-------------------------------------------------------------------------------\r\n"
                   "\r\r\n");
  // ASSERT stops the test if the run fails, so the byte comparison never runs on a failed
  // conversion.
  ASSERT_EQ(run_converter(machine, convert_mealmaster_new), 0);
  // Only the header, title, keyword and end lines change; the line behind each header, one ' ' and
  // one empty, is copied as it was.
  EXPECT_EQ(machine.file("MM2LDOUT"),
            "-Begin Recipe Export- Larderly version 0.96 Beta A\r\n"
            " \r\n"
            "Title: Clam Dip\r\n"
            "Keywords: Appetizers, Spreads, New England\r\n"
            "  Servings: 6\r\n"
            " \r\n"
            "      8 oz cream cheese\r\n"
            "      1 cn minced clams\r\n"
            " \r\n"
            "  Blend and chill.\r\n"
            " \r\n"
            "-End Recipe Export-\r\n"
            "-Begin Recipe Export- Larderly version 0.96 Beta A\r\n"
            "\r\n"
            "Title: Fish Stew\r\n"
            "Keywords: Main Dish, Seafood, Soups\r\n"
            "  Servings: 4\r\n"
            "\r\n"
            "      1 lb cod\r\n"
            "-End Recipe Export-\r\n");
}

// The title is trimmed before the cut at the first '+', so the blank in front of '+' survives:
// 'Apple pie + ice cream' gives 'Apple Pie '. The label needs five leading blanks; with four the
// line is copied as it is.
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

// The line right behind the header skips the title check and is copied; both later '     Title: '
// lines are rewritten.
TEST(MealMaster, EveryTitleLineIsConvertedButTheOneBehindTheHeader) {
  std::vector<std::string> lines{kImportable, "     Title: right behind", "     Title: one",
                                 "x",         "     Title: two",          kDashes79};
  EXPECT_EQ(convert_new({0, 0, 0}, lines),
            crlf({kHeaderLine, "     Title: right behind", "Title: One", "x", "Title: Two",
                  kEndLine}));
}

TEST(MealMaster, OldConverterTakesBothExtractHeadersAndBothEndLines) {
  // The first recipe ends with 77 dashes and the second with 79. The third keeps its importable
  // header line unchanged but still has its title and keywords rewritten and its end line
  // replaced.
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
  // Appending cuts the file at its first end-of-file mark, byte 0x1A, and drops everything behind
  // it, here the second mark and ' junk'.
  machine.put_file("MM2LDOUT", "earlier run\r\n\x1a\x1a junk");
  machine.put_file("IMPORT.MMF", intermediate({kImportable, "", "new", kDashes79}));
  machine.put_file("MEALMAST", intermediate({kExtract615, "", "old", kDashes77}));
  // Both converters run in one program, with all files closed between them, and the old
  // converter's record lands behind the new one's.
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
  // The file is 13 seen bytes, a mark at offset 13, 120 x's, a mark at offset 134 and an 8-byte
  // tail, 143 bytes in all. Its last 128 bytes start at offset 15, so the first append finds only
  // the mark at 134. Cutting there leaves 134 bytes, whose last 128 start at offset 6 and reach
  // the mark at 13.
  machine.put_file("MM2LDOUT", seen + "\x1a" + std::string(120, 'x') + "\x1a" + "old tail");
  // The new converter has no recipes here, so its append only cuts the file.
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
  // A header alone, or a header with only the copied line behind it, is an unfinished recipe:
  // nothing is written and the run still returns 0.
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
