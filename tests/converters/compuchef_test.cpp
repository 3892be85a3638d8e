/*
 * Feeds hand-built intermediate files through convert_compuchef and compares the CR LF export
 * bytes. recipe() builds one recipe as the splitter writes it. convert() writes CHOW.CFG from the
 * casing flags plus the input file named COMPCHEF, runs the converter, and returns CC2LDOUT. A
 * converted record is the header line, a " " line, the title, the keywords, the body lines, and
 * the via line turned into the end line. The tests cover title and category casing, fixed-column
 * field cutting, star-line handling, and how records split or merge.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

// Four blanks and forty asterisks. Ten asterisks are not enough to be taken as a star line.
const std::string kStars = "    ****************************************";
const std::string kViaCompuChef = "    *** Recipe Via Compu-Chef ***";
// String copies of the fixture's string_view constants, so they can sit in the vectors of expected
// lines.
const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

// The 10-character prefix and the 6-character " *****" suffix frame the title; the converter
// removes both by length.
std::string title_line(const std::string& title) { return "    ***** " + title + " *****"; }

std::string padded(std::string field, std::size_t width) {
  // resize both pads short fields with blanks and cuts long ones to the width.
  field.resize(width, ' ');
  return field;
}

// The three fields stand at columns 17, 33 and 49.
std::string category_line(const std::string& first, const std::string& second = "",
                          const std::string& third = "") {
  // The prefix is 16 characters, which puts the fields at columns 17, 33 and 49.
  std::string line = "    Categories: " + padded(first, 16) + padded(second, 16) + third;
  // Trailing blanks are trimmed, but never into the prefix. For all-blank fields, find_last_not_of
  // finds the colon at index 14, giving 15, and max(16, 15) keeps "    Categories: " with its
  // blank.
  line.erase(std::max<std::size_t>(16, line.find_last_not_of(' ') + 1));
  return line;
}

// One recipe as the splitter writes it, with its trailing empty line.
std::vector<std::string> recipe(const std::string& title, const std::string& categories,
                                const std::string& body) {
  // The serves and dash lines are the two lines after the title that the converter drops. The " "
  // line is copied, and the via line becomes the end line. The trailing "" leads in the next
  // record and is not written after the last one.
  return {kStars,      title_line(title), "    (serves 4)", "    -----", categories,
          body,        " ",               kViaCompuChef,    ""};
}

std::string convert_compuchef_lines(const CasingFlags& flags,
                                    const std::vector<std::string>& lines) {
  return convert(convert_compuchef, "COMPCHEF", "CC2LDOUT", flags, lines);
}

struct FlagsCase {
  CasingFlags flags;
  const char* title;
  const char* keywords;
};

// Lets failure messages and parameter printouts show the flag values instead of raw bytes.
void PrintTo(const FlagsCase& c, std::ostream* out) {
  *out << "flags ";
  PrintTo(c.flags, out);
}

class CompuChefFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(CompuChefFlags, CaseTitleAndEachCategoryField) {
  const FlagsCase& c = GetParam();
  std::vector<std::string> lines =
      recipe("Chicken-fried STEAK (texas)", category_line("MAIN dish", "beef STEW", "quick-easy"),
             "  1 lb steak");
  EXPECT_EQ(convert_compuchef_lines(c.flags, lines),
            crlf({kHeaderLine, " ", c.title, c.keywords, "  1 lb steak", " ", kEndLine}));
}

// Read off the cases: an upper-case title needs flag1 1 with flag2 0 or 1. Otherwise each word's
// first letter is raised, including after a hyphen or parenthesis. Keywords are upper case only
// for flag1 and flag2 both 1. They are field-raised for flag2 1 or 2, or for flag1 and flag3 both
// 1, and lower case otherwise.
INSTANTIATE_TEST_SUITE_P(
    Choices, CompuChefFlags,
    ::testing::Values(
        FlagsCase{{1, 1, 0}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: MAIN DISH, BEEF STEW, QUICK-EASY"},
        FlagsCase{{1, 0, 0}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: main dish, beef stew, quick-easy"},
        FlagsCase{{1, 0, 1}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: Main dish, Beef stew, Quick-easy"},
        FlagsCase{{0, 1, 0}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: Main dish, Beef stew, Quick-easy"},
        FlagsCase{{0, 0, 0}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: main dish, beef stew, quick-easy"},
        // Combinations the configuration program never writes.
        FlagsCase{{1, 1, 1}, "Title: CHICKEN-FRIED STEAK (TEXAS)",
                  "Keywords: MAIN DISH, BEEF STEW, QUICK-EASY"},
        FlagsCase{{0, 1, 1}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: Main dish, Beef stew, Quick-easy"},
        FlagsCase{{0, 0, 1}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: main dish, beef stew, quick-easy"},
        FlagsCase{{1, 2, 0}, "Title: Chicken-Fried Steak (Texas)",
                  "Keywords: Main dish, Beef stew, Quick-easy"}));

struct CategoryCase {
  std::string line;
  CasingFlags flags;
  const char* keywords;
};

TEST(CompuChef, CategoryFieldsFromFixedColumns) {
  // Each field is 16 columns wide and is cut there whole-text, not by word. The "    Categories:"
  // line without a blank at column 16 is not taken as a categories line and is copied unchanged.
  const CategoryCase cases[] = {
      // A blank first field gives the default whatever follows.
      {category_line("", "Beef", "Soups"), {0, 1, 0}, "Keywords: Misc"},
      {category_line(""), {1, 1, 0}, "Keywords: MISC"},
      {category_line(""), {1, 0, 1}, "Keywords: Misc"},
      {category_line(""), {1, 0, 0}, "Keywords: misc"},
      {"    Categories: ", {0, 0, 0}, "Keywords: misc"},
      {"    Categories:", {0, 0, 0}, "    Categories:"},
      // The first field alone; a blank second field hides the third.
      {category_line("SOUPS"), {0, 1, 0}, "Keywords: Soups"},
      {category_line("Soups", "", "Beef"), {1, 0, 0}, "Keywords: soups"},
      {category_line("Soups", "Beef"), {1, 1, 0}, "Keywords: SOUPS, BEEF"},
      // Inner words are not raised; a field's leading blanks stay, so the
      // blank is what gets "raised".
      {category_line("main dish", "  beef"), {0, 1, 0}, "Keywords: Main dish,   beef"},
      // The columns cut the text, not the words.
      {"    Categories: Very long category name", {0, 1, 0},
       "Keywords: Very long catego, Ry name"},
      // Column 64 on is not read.
      {category_line("a", "b", "ccccccccccccccc-lost"), {0, 0, 0}, "Keywords: a, b, ccccccccccccccc"},
  };
  for (const CategoryCase& c : cases) {
    // A title without letters reads the same under every option.
    EXPECT_EQ(convert_compuchef_lines(c.flags, recipe("1-2-3", c.line, "x")),
              crlf({kHeaderLine, " ", "Title: 1-2-3", c.keywords, "x", " ", kEndLine}))
        << c.line;
  }
}

TEST(CompuChef, TitleCutByLength) {
  struct Case {
    std::string line;
    const char* title;
  };
  // The first 10 and last 6 characters are cut by length, and surrounding blanks are trimmed. "
  // ***** Apple pie" is 19 characters and keeps only characters 10-12, "App". Lines of 16, 15 or
  // 10 characters leave an empty title.
  const Case cases[] = {
      {title_line("  Apple pie  "), "Title: Apple Pie"},
      // The last six characters go, whatever they are.
      {"    ***** Apple pie", "Title: App"},
      {"    ***** 123456", "Title: "},
      {"    ***** 12345", "Title: "},
      {"    ***** ", "Title: "},
  };
  for (const Case& c : cases) {
    // The line after the two dropped lines is not a categories line, so no Keywords line is
    // written and x is copied as body.
    std::vector<std::string> lines{kStars, c.line, "dropped", "dropped", "x", " ", kViaCompuChef, ""};
    EXPECT_EQ(convert_compuchef_lines({0, 0, 0}, lines),
              crlf({kHeaderLine, " ", c.title, "x", " ", kEndLine}))
        << c.line;
  }
}

TEST(CompuChef, ThreeRecipesEachAfterTheFirstLedInByAnEmptyLine) {
  std::vector<std::string> lines;
  for (const char* title : {"One", "Two", "Three"}) {
    auto one = recipe(title, category_line("Soups"), "body");
    lines.insert(lines.end(), one.begin(), one.end());
  }
  auto record = [](const char* title) {
    return std::vector<std::string>{kHeaderLine, " ",  std::string("Title: ") + title,
                                    "Keywords: soups", "body", " ", kEndLine};
  };
  std::vector<std::string> expected = record("One");
  for (const char* title : {"Two", "Three"}) {
    expected.push_back("");
    auto more = record(title);
    expected.insert(expected.end(), more.begin(), more.end());
  }
  // The first record has no lead-in. Each recipe's trailing "" is written before the next header,
  // and the last one is not written.
  EXPECT_EQ(convert_compuchef_lines({0, 0, 0}, lines), crlf(expected));
}

TEST(CompuChef, LaterStarLinesOfARecipeAreDropped) {
  std::vector<std::string> lines{kStars, kStars, title_line("Pie"), "d", "d",
                                 "    ***************", "x", kStars, " ", kViaCompuChef, ""};
  // The second stars line, the shorter asterisk line and the stars line after the body all fall
  // inside one recipe and are dropped.
  EXPECT_EQ(convert_compuchef_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, " ", "Title: Pie", "x", " ", kEndLine}));
}

TEST(CompuChef, TenAsterisksMakeNoStarLine) {
  std::vector<std::string> lines{"    **********", title_line("Pie"), "d", "d", "x", " ",
                                 kViaCompuChef, ""};
  // Without a star line no header is written, yet the title is still converted, the two lines
  // after it are dropped, and the via line still becomes the end line.
  EXPECT_EQ(convert_compuchef_lines({0, 0, 0}, lines),
            crlf({"    **********", "Title: Pie", "x", " ", kEndLine}));
}

TEST(CompuChef, UnrecognisedEndLineMergesTwoRecipes) {
  std::vector<std::string> lines{kStars, title_line("One"), "d", "d", "a", " ",
                                 "    *** Recipe from elsewhere", "",
                                 kStars, title_line("Two"), "d", "d", "b", " ", kViaCompuChef, ""};
  // Without the via line the first record never ends. The second stars line is dropped inside it,
  // and both titles land in one record with a single header and end line.
  EXPECT_EQ(convert_compuchef_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, " ", "Title: One", "a", " ", "    *** Recipe from elsewhere", "",
                  "Title: Two", "b", " ", kEndLine}));
}

TEST(CompuChef, EndLineWithinTheTwoLinesAfterTheTitleIsDropped) {
  std::vector<std::string> lines{kStars, title_line("One"), " ", kViaCompuChef, "",
                                 kStars, title_line("Two"), "d", "d", "b", " ", kViaCompuChef, ""};
  // The " " and via lines fall within the two lines dropped after the title, so recipe One runs on
  // into Two as one record.
  EXPECT_EQ(convert_compuchef_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, " ", "Title: One", "", "Title: Two", "b", " ", kEndLine}));
}

TEST(CompuChef, FileEndingBehindATitleLineWritesNothingMore) {
  std::vector<std::string> first{kStars, title_line("One"), "d", "d", "a", kViaCompuChef};
  std::string done = crlf({kHeaderLine, " ", "Title: One", "a", kEndLine});
  // The file ends after title Two with no closing line, followed by 0, 1 or 2 more lines. In each
  // case the export holds only the first record, without the "" lead-in or a second header.
  for (std::size_t extra : {0u, 1u, 2u}) {
    std::vector<std::string> lines = first;
    lines.push_back("");
    lines.push_back(kStars);
    lines.push_back(title_line("Two"));
    for (std::size_t index = 0; index < extra; ++index) lines.push_back("d");
    FakeMachine machine;
    machine.put_file("CHOW.CFG", "");
    machine.put_file("COMPCHEF", crlf(lines));
    EXPECT_EQ(run_converter(machine, convert_compuchef), 0);
    EXPECT_EQ(machine.file("CC2LDOUT"), done) << extra << " lines behind the title";
  }
}

}  // namespace
}  // namespace chow::testing
