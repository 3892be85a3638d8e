/*
 * Runs the VITTLES converter on small line lists and compares what it writes with expected
 * records, byte for byte. recipe builds a ten-line input: a marker, three framing lines, a name,
 * ingredients, a body and an end line. record builds the nine-line result. The marker and framing
 * become the header and a blank line, the name and ingredients become Title and Keywords, and a
 * blank line follows the keywords.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

const std::string kMarker = "=====< RECIPE EXTRACTED FROM VITTLES >=====";
const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

std::string convert_vittles_lines(const CasingFlags& flags,
                                  const std::vector<std::string>& lines) {
  // The lines are fed in as the file VITTLES, and the result is the bytes written to VT2LDOUT.
  return convert(convert_vittles, "VITTLES", "VT2LDOUT", flags, lines);
}

std::vector<std::string> recipe(const std::string& name_line, const std::string& ingredient_line) {
  return {kMarker,        "framing 1",    "framing 2", "framing 3", name_line, ingredient_line,
          "2 cups broth", "2 cups water", " ",         "--- "};
}

std::string record(const std::string& title, const std::string& keywords) {
  return crlf({kHeaderLine, "", title, keywords, "", "2 cups broth", "2 cups water", " ",
               kEndLine});
}

struct FlagsCase {
  CasingFlags flags;
  const char* title;
  const char* keywords;
};

// When a case fails, gtest names it by its flags only.
void PrintTo(const FlagsCase& c, std::ostream* out) {
  *out << "flags ";
  PrintTo(c.flags, out);
}

class VittlesFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(VittlesFlags, TenLineRecipeGivesNineLines) {
  const FlagsCase& c = GetParam();
  EXPECT_EQ(convert_vittles_lines(c.flags, recipe("    RECIPE NAME: beef-and-barley SOUP (hearty)",
                                                  "KEY INGREDIENTS: Beef, Barley")),
            record(c.title, c.keywords));
}

// Capitalising lowers each word and raises the letter after a blank, hyphen or parenthesis, so
// "beef-and-barley SOUP (hearty)" becomes "Beef-And-Barley Soup (Hearty)". A first flag of 1 makes
// the title all capitals, and the keywords then follow the other two flags.
INSTANTIATE_TEST_SUITE_P(
    Choices, VittlesFlags,
    ::testing::Values(
        FlagsCase{{1, 1, 0}, "Title: BEEF-AND-BARLEY SOUP (HEARTY)", "Keywords: BEEF, BARLEY"},
        FlagsCase{{1, 0, 0}, "Title: BEEF-AND-BARLEY SOUP (HEARTY)", "Keywords: beef, barley"},
        FlagsCase{{1, 0, 1}, "Title: BEEF-AND-BARLEY SOUP (HEARTY)", "Keywords: Beef, Barley"},
        FlagsCase{{0, 1, 0}, "Title: Beef-And-Barley Soup (Hearty)", "Keywords: Beef, Barley"},
        FlagsCase{{0, 0, 0}, "Title: Beef-And-Barley Soup (Hearty)", "Keywords: beef, barley"}));

TEST(Vittles, IngredientTextFromColumns18To86) {
  struct Case {
    std::string line;
    CasingFlags flags;
    std::string keywords;
  };
  // Keyword text is at most 69 characters, columns 18 to 86 after the 17-character prefix. "beef"
  // plus 65 blanks fills it, so "lost" is cut and the trailing blanks then go. An empty field
  // becomes MISC, Misc or misc by the flags.
  const Case cases[] = {
      {"KEY INGREDIENTS: ", {1, 1, 0}, "Keywords: MISC"},
      {"KEY INGREDIENTS:      ", {0, 1, 0}, "Keywords: Misc"},
      {"KEY INGREDIENTS: ", {1, 0, 1}, "Keywords: Misc"},
      {"KEY INGREDIENTS:   ", {1, 0, 0}, "Keywords: misc"},
      {"KEY INGREDIENTS: ", {0, 0, 0}, "Keywords: misc"},
      // Cut at column 86 before the spaces are removed.
      {"KEY INGREDIENTS: beef" + std::string(65, ' ') + "lost", {0, 0, 0}, "Keywords: beef"},
      {"KEY INGREDIENTS: " + std::string(67, 'x') + "yzLOST", {0, 0, 0},
       "Keywords: " + std::string(67, 'x') + "yz"},
      // No separators are added.
      {"KEY INGREDIENTS: beef barley", {0, 1, 0}, "Keywords: Beef Barley"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(convert_vittles_lines(c.flags, recipe("    RECIPE NAME: 42", c.line)),
              record("Title: 42", c.keywords))
        << c.line;
  }
}

// The name prefix ends in a blank. "    RECIPE NAME:" without it passes through unchanged, while
// the full prefix gives a title even with nothing behind it.
TEST(Vittles, EveryNameLineIsConverted) {
  std::vector<std::string> lines{kMarker,      "f",  "f", "f", "    RECIPE NAME: one",
                                 "    RECIPE NAME:", "    RECIPE NAME: ", "x", "--- "};
  EXPECT_EQ(convert_vittles_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, "", "Title: One", "    RECIPE NAME:", "Title: ", "x", kEndLine}));
}

// The "--- " in a framing slot is skipped as framing, so the first record gets no end line. "---"
// without its blank is copied as text.
TEST(Vittles, EndLineAmongTheFramingLinesMergesTwoRecipes) {
  std::vector<std::string> lines{kMarker, "f", "--- ", "f", "a",
                                 kMarker, "f", "f",    "f", "b", "---", "--- "};
  EXPECT_EQ(convert_vittles_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, "", "a", kHeaderLine, "", "b", "---", kEndLine}));
}

// Only the full marker starts the framing, yet the name and end lines are still converted.
TEST(Vittles, MarkerWithoutExtIsAnOrdinaryLine) {
  std::vector<std::string> lines{"=====< RECIPE >=====", "f1", "f2", "f3",
                                 "    RECIPE NAME: pie", "--- "};
  EXPECT_EQ(convert_vittles_lines({0, 0, 0}, lines),
            crlf({"=====< RECIPE >=====", "f1", "f2", "f3", "Title: Pie", kEndLine}));
}

// Ending the file zero to three lines after the second marker adds nothing, not even a header.
TEST(Vittles, FileEndingWithinTheFramingLinesWritesNothingMore) {
  std::string done = crlf({kHeaderLine, "", "a", kEndLine});
  for (std::size_t framing = 0; framing <= 3; ++framing) {
    std::vector<std::string> lines{kMarker, "f", "f", "f", "a", "--- ", kMarker};
    for (std::size_t index = 0; index < framing; ++index) lines.push_back("f");
    FakeMachine machine;
    machine.put_file("CHOW.CFG", "");
    machine.put_file("VITTLES", crlf(lines));
    EXPECT_EQ(run_converter(machine, convert_vittles), 0);
    EXPECT_EQ(machine.file("VT2LDOUT"), done) << framing << " framing lines";
  }
}

}  // namespace
}  // namespace chow::testing
