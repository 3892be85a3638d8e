// chow43 --keep-going and several inputs in one run: broken recipes are set
// aside in REJECTS with their place and cause, every other recipe is
// written once, and REJECTS, once mended, runs through as it is.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "chow43_rig.h"
#include "support/process.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::contains;
using testing::crlf;
using testing::intermediate;
using Lines = std::vector<std::string>;

// Appends the parts in the order given. For example, joined({{"a"}, {"b", "c"}}) gives a, b, c.
Lines joined(std::initializer_list<Lines> parts) {
  Lines lines;
  for (const Lines& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// Ends every screen row with a newline, so one search with contains() can cover the whole screen.
std::string screen_left(const Chow43Rig& rig) {
  std::string text;
  for (const std::string& row : rig.machine.rows()) text += row + "\n";
  return text;
}

// Makes count copies of line. For example, repeated(200, "  x") is the filler that pushes a recipe
// past its 200-line limit.
Lines repeated(int count, const std::string& line) { return Lines(static_cast<std::size_t>(count), line); }

/// A good recipe and how its intermediate file holds it.
struct GoodRecipe {
  // The recipe as it appears in the input.
  Lines lines;
  // The intermediate file that the recipe's format is written to.
  std::string file;
  // The lines as the intermediate file holds them: the empty line inside each recipe is kept as a
  // single blank.
  Lines captured;
};

// Header, title, empty line and end line: the shortest OTHER recipe the tests write.
const GoodRecipe kGoodOther{{"---Start", "Good", "", "---End"}, "OTHER", {"---Start", "Good", " ", "---End"}};
const GoodRecipe kGoodVittles{{"=====< RECIPE EXTRACTOR >=====", "Good", "", "--- tear"},
                              "VITTLES",
                              {"=====< RECIPE EXTRACTOR >=====", "Good", " ", "--- tear"}};
// Every line of it begins with a blank, so that an extract recipe takes it
// as its own text.
const GoodRecipe kGoodCompuChef{{"    **********", "  Good", "", "    *** Recipe end"},
                                "COMPCHEF",
                                {"    **********", "  Good", " ", "    *** Recipe end", ""}};

// A Meal-Master header that the cases below expect to be written to MEALMAST.
const std::string kExtract = "---------- Recipe Extracted from Meal-Master (tm) v6.15 ----";
// A Meal-Master header that the cases below expect to be written to IMPORT.MMF, starting with a
// different first line from the input.
const std::string kImportableFound = "---------- Recipe via Meal-Master (tm) v8.05";

/// REJECTS mended by hand: the lines as the user leaves them.
using Mend = std::function<Lines(Lines)>;

// Adds a line at the end of REJECTS. The cut-off cases use it to supply the missing end line.
Mend append(const std::string& line) {
  return [line](Lines lines) {
    lines.push_back(line);
    return lines;
  };
}
// index counts REJECTS lines, where 0 is the heading, so index 1 is the broken recipe's first
// line. at() throws rather than writing past the end.
Mend replace(std::size_t index, const std::string& line) {
  return [index, line](Lines lines) {
    lines.at(index) = line;
    return lines;
  };
}
// Removes count lines starting at from; from + count must not pass the end. In "OTHER too long",
// erase(3, 100) keeps the heading, "---Start" and "Pie" and drops 100 of the 200 filler lines.
// That brings the end line back within the limit.
Mend erase(std::size_t from, std::size_t count) {
  return [from, count](Lines lines) {
    lines.erase(lines.begin() + static_cast<long>(from), lines.begin() + static_cast<long>(from + count));
    return lines;
  };
}

struct BrokenCase {
  // Names the case in test output and in the generated test name.
  const char* what;
  Lines broken;         // the broken recipe, from its first line on
  // Counted from 1 at the broken recipe's first line.
  long long line;       // the line the problem names, counted in the broken lines
  const char* message;  // "<format> recipe: <cause>"
  // Points to a static recipe placed before and after the broken one. Its format differs from the
  // broken one's, so its file holds only the good copies.
  const GoodRecipe* good;
  Mend mend;            // applied to REJECTS
  std::string file;     // where the mended recipe goes
  // The text the mended recipe's file must start with, and must contain only once.
  std::string first_line_written;
};

// Lets gtest print a failing case by its what instead of dumping its bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

// Chatter, a good recipe, the broken one, a good one behind it: the broken
// recipe's lines up to the good one are set aside, both good ones written.
class KeepGoing : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(KeepGoing, SetsTheRecipeAsideAndWritesTheOthersOnce) {
  const BrokenCase& c = GetParam();
  const Lines input = joined({{"chatter"}, c.good->lines, c.broken, c.good->lines});
  const long long first = 2 + static_cast<long long>(c.good->lines.size());
  // Turns the case's line into a file line. For the CompuChef tear line, c.line is 3 and
  // kGoodOther comes before it, so 6 - 1 + 3 gives "IN.TXT:8: ".
  const std::string place = "IN.TXT:" + std::to_string(first - 1 + c.line) + ": ";

  Chow43Rig rig;
  rig.machine.put_file("IN.TXT", crlf(input));
  // The true turns the keep-going option on. Exit status 1 means at least one recipe was set
  // aside.
  ASSERT_EQ(rig.run_request({{"IN.TXT"}, true}), 1);
  // REJECTS holds a heading that starts with "::" and names place and cause, then the broken lines
  // exactly as read.
  const Lines rejects = joined({{":: chow43: " + place + c.message}, c.broken});
  EXPECT_EQ(rig.file("REJECTS"), crlf(rejects));
  // Both good copies in one file show that the one after the broken recipe was not swallowed by
  // it, and that neither was written twice.
  EXPECT_EQ(rig.file(c.good->file), intermediate(joined({c.good->captured, c.good->captured})));
  // Each set-aside recipe gets an error line, and a count line follows after all of them.
  EXPECT_EQ(rig.errors, "chow43: " + place + "error: " + c.message + "\nchow43: 1 recipe set aside in REJECTS\n");

  // Mended, REJECTS runs as any input: the heading is passed over.
  Chow43Rig again;
  // The mend is applied to the whole of REJECTS, heading included, just as a user would edit the
  // file.
  again.machine.put_file("FIXED.TXT", crlf(c.mend(rejects)));
  ASSERT_EQ(again.run_request({{"FIXED.TXT"}, false}), 0);
  EXPECT_EQ(again.errors, "");
  const std::string written = again.file(c.file);
  // Position 0 means the written file begins with the expected first line.
  EXPECT_EQ(written.find(c.first_line_written), 0u) << written;
  // Searching again from position 1 catches a second copy of the recipe.
  EXPECT_EQ(written.find(c.first_line_written, 1), std::string::npos) << "written twice: " << written;
}

// An OTHER header and a title, with no end line after them.
const Lines kOtherHead = {"---Start", "Pie"};

// Each case mends REJECTS in the smallest way that removes its cause. The "too long" cases pad the
// recipe so its end line falls beyond 200 lines; erase(3, 100) brings it back within the limit.
INSTANTIATE_TEST_SUITE_P(
    EveryCause, KeepGoing,
    ::testing::Values(
        BrokenCase{"OTHER cut off", kOtherHead, 1, "OTHER recipe: no end line before the end of the file",
                   &kGoodVittles, append("---End"), "OTHER", "---Start"},
        BrokenCase{"OTHER too long", joined({kOtherHead, repeated(200, "  x"), {"---End"}}), 1,
                   "OTHER recipe: no end line within 200 lines", &kGoodVittles, erase(3, 100), "OTHER", "---Start"},
        BrokenCase{"Larderly cut off", {"-Begin Recipe Export-", "", "Title: pie"}, 1,
                   "Larderly recipe: no end line before the end of the file", &kGoodOther,
                   append("-End Recipe Export-"), "LARDERLY", "-Begin Recipe Export-"},
        BrokenCase{"Larderly too long", joined({{"-Begin Recipe Export-", ""}, repeated(200, "  x"), {"-End"}}), 1,
                   "Larderly recipe: no end line within 200 lines", &kGoodOther, erase(3, 100), "LARDERLY",
                   "-Begin Recipe Export-"},
        BrokenCase{"CompuChef cut off", {"    **********", "  Pie"}, 1,
                   "CompuChef recipe: no end line before the end of the file", &kGoodOther,
                   append("    *** Recipe end"), "COMPCHEF", "    **********"},
        BrokenCase{"CompuChef too long", joined({{"    **********"}, repeated(201, "  x"), {"    *** Recipe end"}}), 1,
                   "CompuChef recipe: no end line within 200 lines", &kGoodOther, erase(3, 100), "COMPCHEF",
                   "    **********"},
        BrokenCase{"CompuChef tear line", {"    **********", "  Pie", "--- tear", "    *** Recipe end"}, 3,
                   "CompuChef recipe: a tear line before the end line", &kGoodOther, erase(3, 1), "COMPCHEF",
                   "    **********"},
        BrokenCase{"CompuChef header one column right", {"     *********", "  Pie", "", "    *** Recipe end"}, 1,
                   "CompuChef recipe: a header one column to the right", &kGoodOther, replace(1, "    **********"),
                   "COMPCHEF", "    **********"},
        BrokenCase{"MRS cut off", {"MRS: MASTER RECIPE", "Pie"}, 1, "MRS recipe: no end line before the end of the file",
                   &kGoodOther, append("--- "), "MRS-MAST", "MRS: MASTER RECIPE"},
        BrokenCase{"MRS too long", joined({{"MRS: MASTER RECIPE"}, repeated(201, "x"), {"--- "}}), 1,
                   "MRS recipe: no end line within 200 lines", &kGoodOther, erase(3, 100), "MRS-MAST",
                   "MRS: MASTER RECIPE"},
        BrokenCase{"Vittles cut off", {"=====< RECIPE EXTRACTOR >=====", "Pie"}, 1,
                   "Vittles recipe: no end line before the end of the file", &kGoodOther, append("--- "), "VITTLES",
                   "=====< RECIPE"},
        BrokenCase{"Vittles too long", joined({{"=====< RECIPE EXTRACTOR >====="}, repeated(201, "x"), {"--- "}}), 1,
                   "Vittles recipe: no end line within 200 lines", &kGoodOther, erase(3, 100), "VITTLES",
                   "=====< RECIPE"},
        BrokenCase{"Griddle cut off", {"%%%%%%%%%%%%", "%%%%%  Pie", "x"}, 1,
                   "Griddle recipe: no end line before the end of the file", &kGoodOther, append("--- "), "GRIDDLE",
                   "%%%%%%%%%%%%"},
        BrokenCase{"Griddle too long", joined({{"%%%%%%%%%%%%", "%%%%%  Pie"}, repeated(200, "x"), {"--- "}}), 1,
                   "Griddle recipe: no end line within 200 lines", &kGoodOther, erase(3, 100), "GRIDDLE",
                   "%%%%%%%%%%%%"},
        BrokenCase{"Meal-Master cut off", {kImportableFound, "", "      Title: Soup"}, 1,
                   "Meal-Master recipe: no end line before the end of the file", &kGoodOther, append("-----"),
                   "IMPORT.MMF", "----- Recipe in Meal-Master"},
        BrokenCase{"Meal-Master too long", joined({{kImportableFound, ""}, repeated(200, "  x"), {"-----"}}), 1,
                   "Meal-Master recipe: no end line within 200 lines", &kGoodOther, erase(3, 100), "IMPORT.MMF",
                   "----- Recipe in Meal-Master"},
        BrokenCase{"Meal-Master extract cut off", {kExtract, "", "  x"}, 1,
                   "Meal-Master recipe: no end line before the end of the file", &kGoodCompuChef, append("-----"),
                   "MEALMAST", "------------- Recipe Extracted"},
        BrokenCase{"Meal-Master extract too long", joined({{kExtract}, repeated(201, "  x"), {"-----"}}), 1,
                   "Meal-Master recipe: no end line within 200 lines", &kGoodCompuChef, erase(3, 100), "MEALMAST",
                   "------------- Recipe Extracted"},
        BrokenCase{"Meal-Master extract text in column 1", {kExtract, "", "Wrapped text", "-----"}, 3,
                   "Meal-Master recipe: text in column 1 or 2", &kGoodCompuChef, replace(3, "  Wrapped text"),
                   "MEALMAST", "------------- Recipe Extracted"}),
    [](const auto& info) {
      // gtest test names allow only letters, digits and underscores. For example, "OTHER cut off"
      // becomes "OTHER_cut_off".
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

struct StretchCase {
  const char* what;
  // One entry per input file, named IN1.TXT, IN2.TXT and so on, in this order on the command line.
  std::vector<Lines> files;  // IN1.TXT, IN2.TXT, ...
  // The whole expected REJECTS, headings included.
  Lines rejects;
  std::string errors;
  std::vector<std::pair<std::string, Lines>> written;  // intermediate files, without the closing line
  // When false, every file loses its last line end.
  bool final_line_ends = true;
};

void PrintTo(const StretchCase& c, std::ostream* os) { *os << c.what; }

class Stretches : public ::testing::TestWithParam<StretchCase> {};

TEST_P(Stretches, SetAsideWhatNoRecipeTook) {
  const StretchCase& c = GetParam();
  Chow43Rig rig;
  // The keep-going option is on and the input list starts empty; the loop below adds each file.
  RunRequest request{{}, true};
  for (std::size_t index = 0; index < c.files.size(); ++index) {
    const std::string name = "IN" + std::to_string(index + 1) + ".TXT";
    std::string bytes = crlf(c.files[index]);
    // Drops the "\r\n" that crlf puts after the last line. Every case's files have at least one
    // line.
    if (!c.final_line_ends) bytes.resize(bytes.size() - 2);
    rig.machine.put_file(name, bytes);
    request.inputs.push_back(name);
  }
  ASSERT_EQ(rig.run_request(request), 1);
  EXPECT_EQ(rig.file("REJECTS"), crlf(c.rejects));
  EXPECT_EQ(rig.errors, c.errors);
  // Names the file in the failure message, because a case may check several files.
  for (const auto& [file, lines] : c.written) EXPECT_EQ(rig.file(file), intermediate(lines)) << file;
}

// In each case, the lines a broken recipe set aside run from its header up to the next file's end.
// Good recipes inside that stretch are taken out and written to their own files. An empty line
// list, as for OTHER in the first case, expects an intermediate file with no recipes in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stretches,
    ::testing::Values(
        StretchCase{"a cut-off recipe that swallowed a good one",
                    {{"---Start", "Pie", "=====< RECIPE EXTRACTOR >=====", "Crumble", "", "--- tear", "after"}},
                    {":: chow43: IN1.TXT:1: OTHER recipe: no end line before the end of the file", "---Start", "Pie",
                     "after"},
                    "chow43: IN1.TXT:1: error: OTHER recipe: no end line before the end of the file\n"
                    "chow43: 1 recipe set aside in REJECTS\n",
                    {{"VITTLES", {"=====< RECIPE EXTRACTOR >=====", "Crumble", " ", "--- tear"}}, {"OTHER", {}}}},
        // The shifted header stands inside the cut-off recipe's stretch: it
        // gets its own heading, and the stretch goes on to the file's end.
        // The shifted header stands inside the cut-off recipe's stretch: it
        // gets its own heading, the good recipe behind it is written, and
        // the stretch goes on to the file's end.
        StretchCase{"two broken recipes in one stretch",
                    {{"---Start", "Pie", "     *********", "  Cake", "=====< RECIPE EXTRACTOR >=====", "Crumble", "",
                      "--- tear", "tail"}},
                    {":: chow43: IN1.TXT:1: OTHER recipe: no end line before the end of the file", "---Start", "Pie",
                     ":: chow43: IN1.TXT:3: CompuChef recipe: a header one column to the right", "     *********",
                     "  Cake", "tail"},
                    "chow43: IN1.TXT:1: error: OTHER recipe: no end line before the end of the file\n"
                    "chow43: IN1.TXT:3: error: CompuChef recipe: a header one column to the right\n"
                    "chow43: 2 recipes set aside in REJECTS\n",
                    {{"VITTLES", {"=====< RECIPE EXTRACTOR >=====", "Crumble", " ", "--- tear"}}}},
        // The line the extract fails at heads a good recipe: that one ends
        // no stretch, as it does not start behind the problem's line.
        StretchCase{"the problem's line heads a good recipe",
                    {{testing::kV615, "", "MRS: MASTER RECIPE", "Pie", "", " --- ", "after", "---Start", "Cake", "",
                      "---End"}},
                    {":: chow43: IN1.TXT:3: Meal-Master recipe: text in column 1 or 2", testing::kV615, "", "after"},
                    "chow43: IN1.TXT:3: error: Meal-Master recipe: text in column 1 or 2\n"
                    "chow43: 1 recipe set aside in REJECTS\n",
                    {{"MRS-MAST", {"MRS: MASTER RECIPE", "Pie", " ", " --- "}},
                     {"OTHER", {"---Start", "Cake", " ", "---End"}}}},
        StretchCase{"a recipe cut off by the end of the first file; the next file's first recipe whole",
                    {{"---Start", "Pie"}, {"---Start", "Cake", "", "---End"}},
                    {":: chow43: IN1.TXT:1: OTHER recipe: no end line before the end of the file", "---Start", "Pie"},
                    "chow43: IN1.TXT:1: error: OTHER recipe: no end line before the end of the file\n"
                    "chow43: 1 recipe set aside in REJECTS\n",
                    {{"OTHER", {"---Start", "Cake", " ", "---End"}}}},
        StretchCase{"files without a final line end",
                    {{"---Start", "Pie"}, {"chatter", "---Start", "Cake", "", "---End"}, {"---Start"}},
                    {":: chow43: IN1.TXT:1: OTHER recipe: no end line before the end of the file", "---Start", "Pie",
                     ":: chow43: IN3.TXT:1: OTHER recipe: no end line before the end of the file", "---Start"},
                    "chow43: IN1.TXT:1: error: OTHER recipe: no end line before the end of the file\n"
                    "chow43: IN3.TXT:1: error: OTHER recipe: no end line before the end of the file\n"
                    "chow43: 2 recipes set aside in REJECTS\n",
                    {{"OTHER", {"---Start", "Cake", " ", "---End"}}},
                    false},
        StretchCase{"an end-of-file mark ends the first file only",
                    {{"---Start", "Pie\x1a", "---End"}, {"---Start", "Cake", "", "---End"}},
                    {":: chow43: IN1.TXT:1: OTHER recipe: no end line before the end of the file", "---Start", "Pie"},
                    "chow43: IN1.TXT:1: error: OTHER recipe: no end line before the end of the file\n"
                    "chow43: 1 recipe set aside in REJECTS\n",
                    {{"OTHER", {"---Start", "Cake", " ", "---End"}}}}));

// With the option, a run that sets nothing aside deletes a REJECTS left from before.
TEST(KeepGoingFiles, ACleanRunRemovesAnEarlierRejects) {
  Chow43Rig rig;
  rig.machine.put_file("REJECTS", "from an earlier run\r\n");
  rig.machine.put_file("IN.TXT", crlf({"---Start", "Pie", "", "---End"}));
  // Status 0 means no recipe was set aside.
  EXPECT_EQ(rig.run_request({{"IN.TXT"}, true}), 0);
  EXPECT_FALSE(rig.has_file("REJECTS"));
  EXPECT_EQ(rig.errors, "");
  // Without the option REJECTS is neither removed nor refused as an input.
  rig.machine.put_file("REJECTS", crlf({":: chow43: IN.TXT:1: OTHER recipe: x", "---Start", "Pie", "", "---End"}));
  EXPECT_EQ(rig.run_request({{"REJECTS"}, false}), 0);
  EXPECT_TRUE(rig.has_file("REJECTS"));
  EXPECT_EQ(rig.file("OTHER"), intermediate({"---Start", "Pie", " ", "---End"}));
}

TEST(KeepGoingFiles, FilesOfTheRunAreRefusedAsInputsBeforeAnythingIsCreated) {
  // Each name is a file that the run itself writes. Naming it as an input must stop the run at
  // once.
  for (const std::string name : {"REJECTS", "VT2LDOUT", "OTHER"}) {
    Chow43Rig rig;
    rig.machine.put_file("IN.TXT", crlf({"---Start", "Pie", "", "---End"}));
    rig.machine.put_file(name, "keep me\r\n");
    // Status 255 means the run was refused.
    EXPECT_EQ(rig.run_request({{"IN.TXT", name}, true}), 255) << name;
    // The refused file keeps its earlier bytes.
    EXPECT_EQ(rig.file(name), "keep me\r\n") << name;
    // LARDERLY must not exist afterwards, showing that the refusal came before any output file was
    // created.
    EXPECT_FALSE(rig.has_file("LARDERLY")) << name;
    EXPECT_TRUE(contains(screen_left(rig), "File already open")) << name;
  }
}

// Without the option a run of several files stops at the first broken
// recipe, and names its file once the program has ended; with one file it
// says nothing more than the screen.
TEST(SeveralFiles, AnErrorScreenNamesTheFileAfterTheEnd) {
  Chow43Rig rig;
  rig.machine.put_file("A.TXT", crlf({"---Start", "Pie", "", "---End"}));
  rig.machine.put_file("B.TXT", crlf({"chatter", "    **********", "  Pie", "--- tear"}));
  // Without the option, the run still ends with status 0 after the error screen.
  EXPECT_EQ(rig.run_request({{"A.TXT", "B.TXT"}, false}), 0);
  EXPECT_EQ(rig.errors, "chow43: B.TXT:4: error: CompuChef recipe: a tear line before the end line\n");
  EXPECT_TRUE(contains(screen_left(rig), "This recipe starts on line 4 ")) << screen_left(rig);
  // Without the option nothing is set aside, so no REJECTS is created.
  EXPECT_FALSE(rig.has_file("REJECTS"));

  Chow43Rig single;
  single.machine.put_file("B.TXT", crlf({"chatter", "    **********", "  Pie", "--- tear"}));
  // With one input, the error is shown only on the screen and nothing goes to the error stream.
  EXPECT_EQ(single.run_request({{"B.TXT"}, false}), 0);
  EXPECT_EQ(single.errors, "");
}

// The board counts every line of the run; line numbers stay within their file.
TEST(SeveralFiles, TheBoardCountsEveryLineRead) {
  Chow43Rig rig;
  rig.machine.put_file("A.TXT", crlf({"---Start", "Pie", "", "---End"}));
  rig.machine.put_file("B.TXT", crlf({"chatter", "---Start", "Cake", "", "---End"}));
  EXPECT_EQ(rig.run_request({{"A.TXT", "B.TXT"}, false}), 0);
  // Both recipes go to the same OTHER file, in input order.
  EXPECT_EQ(rig.file("OTHER"), intermediate({"---Start", "Pie", " ", "---End", "---Start", "Cake", " ", "---End"}));
  // Row 1 of the first screen the run waited on holds the board.
  EXPECT_EQ(testing::screen_rows(rig.waits.screens.at(0))[1], "                          E.O.F. at Line  9");
}

// A recipe far longer in bytes than a piece the reader takes at a time: the
// lines kept to be read again outlive the pieces they were read from.
TEST(KeepGoingFiles, LinesKeptAcrossPiecesOfTheInput) {
  // Each filler line is over 8000 bytes, so the 150 lines come to about 1.2 MB.
  Lines broken = {"---Start"};
  for (int line = 0; line < 150; ++line) broken.push_back(std::to_string(line) + std::string(8000, 'x'));
  const Lines good = {"=====< RECIPE EXTRACTOR >=====", "Good", "", "--- tear"};
  // The good recipe goes in after the header and 99 filler lines, well inside the cut-off OTHER
  // recipe.
  broken.insert(broken.begin() + 100, good.begin(), good.end());
  Chow43Rig rig;
  rig.machine.put_file("IN.TXT", crlf(broken));
  ASSERT_EQ(rig.run_request({{"IN.TXT"}, true}), 1);
  Lines rejects = broken;
  // The four good lines are written to VITTLES, so they are removed from the expected REJECTS.
  rejects.erase(rejects.begin() + 100, rejects.begin() + 104);
  rejects.insert(rejects.begin(), ":: chow43: IN.TXT:1: OTHER recipe: no end line before the end of the file");
  EXPECT_EQ(rig.file("REJECTS"), crlf(rejects));
  EXPECT_EQ(rig.file("VITTLES"), intermediate({"=====< RECIPE EXTRACTOR >=====", "Good", " ", "--- tear"}));
}

}  // namespace
}  // namespace chow
