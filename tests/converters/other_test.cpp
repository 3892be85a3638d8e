/*
 * Tests the Other converter, which reads OTHER and writes OT2LDOUT. An exact '---Start' line
 * becomes the export header and a blank line. The next line, whatever it holds, becomes the title,
 * followed by a default 'misc' keyword line. An exact '---End' line becomes the end line, and
 * lines outside a recipe are copied.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

const std::string kHeaderLine(kHeader);
const std::string kEndLine(kEnd);

std::string convert_other_lines(const CasingFlags& flags, const std::vector<std::string>& lines) {
  return convert(convert_other, "OTHER", "OT2LDOUT", flags, lines);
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

class OtherFlags : public ::testing::TestWithParam<FlagsCase> {};

TEST_P(OtherFlags, FiveLineRecipeGivesSevenLines) {
  const FlagsCase& c = GetParam();
  std::vector<std::string> lines{"---Start", "  apple-CRUMB pie (easy)  ", "2 apples", " ",
                                 "---End"};
  EXPECT_EQ(convert_other_lines(c.flags, lines),
            crlf({kHeaderLine, " ", c.title, c.keywords, "2 apples", " ", kEndLine}));
}

// Here {1,1,1} gives lower-case 'misc', while the Griddle converter gives 'MISC' for the same
// flags.
INSTANTIATE_TEST_SUITE_P(
    Choices, OtherFlags,
    ::testing::Values(
        FlagsCase{{1, 1, 0}, "Title: APPLE-CRUMB PIE (EASY)", "Keywords: MISC"},
        FlagsCase{{1, 0, 0}, "Title: APPLE-CRUMB PIE (EASY)", "Keywords: misc"},
        FlagsCase{{1, 0, 1}, "Title: APPLE-CRUMB PIE (EASY)", "Keywords: Misc"},
        FlagsCase{{0, 1, 0}, "Title: Apple-Crumb Pie (Easy)", "Keywords: Misc"},
        FlagsCase{{0, 0, 0}, "Title: Apple-Crumb Pie (Easy)", "Keywords: misc"},
        FlagsCase{{1, 1, 1}, "Title: APPLE-CRUMB PIE (EASY)", "Keywords: misc"}));

// An empty or blank title line gives 'Title: '. A '---End' right behind '---Start' is taken as the
// title, so that recipe runs on to the next '---End'.
TEST(Other, LineBehindTheStartLineIsTheTitleWhateverItHolds) {
  std::vector<std::string> lines{"---Start", "", "a", "---End",
                                 "---Start", "    ", "b", "---End",
                                 "---Start", "---End", "c", "---End"};
  EXPECT_EQ(convert_other_lines({0, 0, 0}, lines),
            crlf({kHeaderLine, " ", "Title: ", "Keywords: misc", "a", kEndLine,
                  kHeaderLine, " ", "Title: ", "Keywords: misc", "b", kEndLine,
                  kHeaderLine, " ", "Title: ---End", "Keywords: misc", "c", kEndLine}));
}

// A trailing blank spoils both markers, so the first group is copied as it is. The third group,
// ended only by '---Ending', never closes and writes nothing.
TEST(Other, OnlyExactStartAndEndLinesCount) {
  std::vector<std::string> lines{"---Start ", "Not a title", "a", "---End ",
                                 "---Start", "Title", "b", "---End",
                                 "---Start", "Lost", "c", "---Ending"};
  EXPECT_EQ(convert_other_lines({0, 0, 0}, lines),
            crlf({"---Start ", "Not a title", "a", "---End ", kHeaderLine, " ", "Title: Title",
                  "Keywords: misc", "b", kEndLine}));
}

// The finished first recipe is written with 'a' as its title; the second, cut off behind its title
// line, leaves no trace.
TEST(Other, FileEndingBehindTheStartLineWritesNothing) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("OTHER", crlf({"---Start", "a", "---End", "---Start", "Title"}));
  EXPECT_EQ(run_converter(machine, convert_other), 0);
  EXPECT_EQ(machine.file("OT2LDOUT"), crlf({kHeaderLine, " ", "Title: A", "Keywords: misc",
                                             kEndLine}));
}

}  // namespace
}  // namespace chow::testing
