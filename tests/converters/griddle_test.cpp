/*
 * Tests the Griddle converter, which reads GRIDDLE and writes GR2LDOUT, by feeding it lines
 * through the fixture's convert helper and comparing the export with the expected lines joined by
 * CRLF. A 20-character '%' rule becomes the export header and a line holding one blank. A line
 * opening with five '%' and a blank becomes the title, followed by a default 'misc' keyword line.
 * The line right after a title is dropped, and a '--- ' line becomes the end line; the casing
 * flags set the case of title and keyword.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

const std::string kRule(20, '%');
const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

std::string convert_griddle_lines(const CasingFlags& flags,
                                  const std::vector<std::string>& lines) {
  return convert(convert_griddle, "GRIDDLE", "GR2LDOUT", flags, lines);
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

class GriddleFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(GriddleFlags, SixLineRecipeGivesSevenLines) {
  const FlagsCase& c = GetParam();
  std::vector<std::string> lines{kRule, "%%%%%  beef-and-bean CHILI  %%%%%", kRule, "1 lb beef",
                                 " ",   "--- "};
  EXPECT_EQ(convert_griddle_lines(c.flags, lines),
            crlf({kHeaderLine, " ", c.title, c.keywords, "1 lb beef", " ", kEndLine}));
}

// A first flag of 1 puts the title in capitals and 0 capitalises it; the second and third flags
// pick the keyword case, for example {0,0,0} gives lower-case 'misc' and {1,0,1} gives 'Misc'.
INSTANTIATE_TEST_SUITE_P(
    Choices, GriddleFlags,
    ::testing::Values(
        FlagsCase{{1, 1, 0}, "Title: BEEF-AND-BEAN CHILI", "Keywords: MISC"},
        FlagsCase{{1, 0, 0}, "Title: BEEF-AND-BEAN CHILI", "Keywords: misc"},
        FlagsCase{{1, 0, 1}, "Title: BEEF-AND-BEAN CHILI", "Keywords: Misc"},
        FlagsCase{{0, 1, 0}, "Title: Beef-And-Bean Chili", "Keywords: Misc"},
        FlagsCase{{0, 0, 0}, "Title: Beef-And-Bean Chili", "Keywords: misc"},
        FlagsCase{{1, 1, 1}, "Title: BEEF-AND-BEAN CHILI", "Keywords: MISC"}));

// The title is the text after the first seven characters, less its last five, with blanks trimmed.
// For example, 'Apple Crumble' loses 'umble' and leaves 'Apple Cr', and text of five characters or
// fewer leaves an empty title.
TEST(Griddle, TitleLosesItsLastFiveCharactersWhateverTheyAre) {
  struct Case {
    std::string line;
    const char* title;
  };
  const Case cases[] = {
      {"%%%%%  Pie %%%%%  ", "Title: Pie %%"},
      {"%%%%%  Apple Crumble", "Title: Apple Cr"},
      {"%%%%%  Tarts", "Title: "},
      {"%%%%%  Pie", "Title: "},
      {"%%%%% ", "Title: "},
      {"%%%%%      Stew  %%%%%", "Title: Stew"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines{kRule, c.line, kRule, "x", "--- "};
    EXPECT_EQ(convert_griddle_lines({0, 1, 0}, lines),
              crlf({kHeaderLine, " ", c.title, "Keywords: Misc", "x", kEndLine}))
        << c.line;
  }
}

// The line after a title is dropped before any end test, so the '--- ' there does not close the
// first recipe; the second recipe's 'dropped' line goes the same way.
TEST(Griddle, LineBehindTheTitleIsDroppedEvenAnEndLine) {
  std::vector<std::string> lines{kRule, "%%%%%  One %%%%%", "--- ", "a", "--- ",
                                 kRule, "%%%%%  Two %%%%%", "dropped", "b", "--- "};
  EXPECT_EQ(convert_griddle_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, " ", "Title: One", "Keywords: misc", "a", kEndLine,
                  kHeaderLine, " ", "Title: Two", "Keywords: misc", "b", kEndLine}));
}

// Fourteen '%' are no rule, so no header or blank line is written; the title line behind it is
// still converted, and the 20-'%' rule after it is dropped as the line behind the title.
TEST(Griddle, ShortRuleIsAnOrdinaryLineButTheTitleIsStillConverted) {
  std::vector<std::string> lines{"%%%%%%%%%%%%%%", "%%%%%  Pie %%%%%", kRule, "x", "--- "};
  EXPECT_EQ(convert_griddle_lines({0, 0, 0}, lines),
            crlf({"%%%%%%%%%%%%%%", "Title: Pie", "Keywords: misc", "x", kEndLine}));
}

// With nothing after the title's dropped line, the unfinished recipe writes nothing, not even its
// header, and the run still returns 0.
TEST(Griddle, FileEndingBehindTheTitleLineWritesNothing) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("GRIDDLE", crlf({kRule, "%%%%%  Pie %%%%%", kRule}));
  EXPECT_EQ(run_converter(machine, convert_griddle), 0);
  EXPECT_EQ(machine.file("GR2LDOUT"), "");
}

}  // namespace
}  // namespace chow::testing
