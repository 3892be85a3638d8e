/*
 * Tests the MRS converter, which reads MRS-MAST and writes MR2LDOUT. A line whose first characters
 * are 'MRS: MASTER RECIPE SYSTEM' becomes the export header, with no blank line added. The first
 * 'TITLE:     ' line of each recipe and every 'KEYWORDS:  ' line are rewritten, and a line opening
 * with '--- ' or ' --- ' becomes the end line. Every other line is copied.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

const std::string kStart = "MRS: MASTER RECIPE SYSTEM 1.2";
const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

std::string convert_mrs_lines(const CasingFlags& flags, const std::vector<std::string>& lines) {
  return convert(convert_mrs, "MRS-MAST", "MR2LDOUT", flags, lines);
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

class MrsFlags : public ::testing::TestWithParam<FlagsCase> {};

// No keyword line is added; the recipe's own 'beef main' becomes 'beef, main'.
TEST_P(MrsFlags, SixLineRecipeKeepsItsSixLines) {
  const FlagsCase& c = GetParam();
  std::vector<std::string> lines{kStart, "TITLE:     chicken-fried STEAK (texas)",
                                 "KEYWORDS:  beef main", "1 lb steak", " ", "--- "};
  EXPECT_EQ(convert_mrs_lines(c.flags, lines),
            crlf({kHeaderLine, c.title, c.keywords, "1 lb steak", " ", kEndLine}));
}

// {1,2,0} pins a capitalised title with lower-case keywords.
INSTANTIATE_TEST_SUITE_P(
    Choices, MrsFlags,
    ::testing::Values(
        FlagsCase{{1, 1, 0}, "Title: CHICKEN-FRIED STEAK (TEXAS)", "Keywords: BEEF, MAIN"},
        FlagsCase{{1, 0, 0}, "Title: CHICKEN-FRIED STEAK (TEXAS)", "Keywords: beef, main"},
        FlagsCase{{1, 0, 1}, "Title: CHICKEN-FRIED STEAK (TEXAS)", "Keywords: Beef, Main"},
        FlagsCase{{0, 1, 0}, "Title: Chicken-Fried Steak (Texas)", "Keywords: Beef, Main"},
        FlagsCase{{0, 0, 0}, "Title: Chicken-Fried Steak (Texas)", "Keywords: beef, main"},
        FlagsCase{{1, 2, 0}, "Title: Chicken-Fried Steak (Texas)", "Keywords: beef, main"}));

// The keyword text is trimmed, then a comma goes before every blank, so a blank already behind a
// comma or a doubled blank gives extra separators: 'beef  pork' becomes 'beef, , pork'.
TEST(Mrs, KeywordTextGetsACommaBeforeEverySpace) {
  struct Case {
    std::string line;
    CasingFlags flags;
    const char* keywords;
  };
  const Case cases[] = {
      {"KEYWORDS:  soup, chicken", {0, 0, 0}, "Keywords: soup,, chicken"},
      {"KEYWORDS:  beef  pork", {0, 0, 0}, "Keywords: beef, , pork"},
      {"KEYWORDS:     BEEF   ", {0, 1, 0}, "Keywords: Beef"},
      // No default keyword: nothing listed gives nothing.
      {"KEYWORDS:  ", {1, 1, 0}, "Keywords: "},
      {"KEYWORDS:       ", {0, 1, 0}, "Keywords: "},
      // Labels must match exactly.
      {"KEYWORDS: beef", {0, 0, 0}, "KEYWORDS: beef"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{kStart, c.line, " ", "--- "};
    EXPECT_EQ(convert_mrs_lines(c.flags, lines), crlf({kHeaderLine, c.keywords, " ", kEndLine}))
        << c.line;
  }
}

// A matching title label marks the recipe's title as done, so 'second title' is copied. 'TITLE:'
// alone lacks the label's blanks, so it is copied and the next 'TITLE:     ' becomes 'Title: '.
TEST(Mrs, OnlyTheFirstTitleLineOfEachRecipeIsConverted) {
  std::vector<std::string> lines{kStart,      "TITLE:     one", "TITLE:     second title",
                                 "KEYWORDS:  a", "KEYWORDS:  b c", " ", "--- ",
                                 kStart,      "TITLE:",          "TITLE:     ", " ", " --- "};
  EXPECT_EQ(convert_mrs_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, "Title: One", "TITLE:     second title", "Keywords: a",
                  "Keywords: b, c", " ", kEndLine, kHeaderLine, "TITLE:", "Title: ", " ",
                  kEndLine}));
}

// '---' and '----' are copied because they lack the blank after the dashes. 'MRS: MASTER RECIPES
// SYSTEM' is copied because it differs early, yet '--- and more' still becomes an end line.
TEST(Mrs, StartAndEndLinesByTheirFirstCharacters) {
  std::vector<std::string> lines{"MRS: MASTER RECIPE SYSTEM",
                                 "a",
                                 "---",
                                 "----",
                                 " --- ",
                                 "MRS: MASTER RECIPES SYSTEM",
                                 "b",
                                 "--- and more"};
  EXPECT_EQ(convert_mrs_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, "a", "---", "----", kEndLine, "MRS: MASTER RECIPES SYSTEM", "b",
                  kEndLine}));
}

}  // namespace
}  // namespace chow::testing
