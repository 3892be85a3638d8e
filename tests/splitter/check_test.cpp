// chow43 --check against the run: the problems it lists are the ones runs
// stop at, one after the other, as each broken recipe's first line is taken
// out; its counts are the board's, and it goes on past every problem without
// touching the folder.
#include "chow43/check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "check_results.h"
#include "chow43_rig.h"
#include "generated_inputs.h"

namespace chow {
namespace {

using testing::check;
using testing::CheckResult;
using testing::Chow43Rig;
using testing::crlf;
using testing::format_headed_by;
using testing::kExtract;
using testing::kMealMaster;
using testing::kOther;
using testing::kTakenOut;
using testing::kVittles;

// A recipe that stops a run, as the run's error screen names it: the format
// and a line number. The screen does not say why.
struct Problem {
  std::string format;
  long long line = 0;
  bool operator==(const Problem&) const = default;
};
void PrintTo(const Problem& problem, std::ostream* os) {
  *os << problem.format << " recipe at line " << problem.line;
}

// What the run's last screen names, in the check's words; nothing after a
// normal end.
std::optional<Problem> stop_of_the_run(const Chow43Rig& rig) {
  static const std::pair<const char*, const char*> kTitles[] = {
      {"ERROR IN COMPUCHEF RECIPE", "CompuChef"},   {"ERROR FOUND IN A MEALMASTER RECIPE", "Meal-Master"},
      {"ERROR FOUND IN MEALMASTER RECIPE", "Meal-Master"}, {"ERROR IN MRS: TYPE RECIPE", "MRS"},
      {"ERROR IN OTHER TYPE RECIPE", "OTHER"},      {"ERROR IN LARDERLY RECIPE", "Larderly"},
      {"ERROR FOUND IN A GRIDDLE RECIPE", "Griddle"}, {"ERROR FOUND IN VITTLES TYPE RECIPE", "Vittles"}};
  std::string format, line;
  for (const std::string& row : rig.machine.rows()) {
    for (const auto& [title, name] : kTitles) {
      if (row.find(title) != std::string::npos) format = name;
    }
    for (const std::string marker : {"starts on line ", "LINE "}) {
      const std::size_t at = row.find(marker);
      if (at == std::string::npos) continue;
      const std::size_t digits = at + marker.size();
      line = row.substr(digits, row.find(' ', digits) - digits);
    }
  }
  if (format.empty()) return std::nullopt;
  return Problem{format, std::stoll(line)};
}

std::vector<Problem> listed_problems(const CheckResult& result) {
  std::vector<Problem> problems;
  for (const std::string& line : result.lines) {
    const std::size_t error = line.find(": error: ");
    const std::size_t recipe = line.find(" recipe: ");
    if (error == std::string::npos || recipe == std::string::npos) continue;
    const std::size_t number = line.rfind(':', error - 1) + 1;
    problems.push_back({line.substr(error + 9, recipe - error - 9), std::stoll(line.substr(number, error - number))});
  }
  return problems;
}

std::set<std::filesystem::path> listing(const Chow43Rig& rig) {
  std::set<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.machine.dir.path())) names.insert(entry.path());
  return names;
}

struct RunResult {
  std::optional<Problem> stop;
  std::vector<std::string> board;
};

RunResult run_on(const std::vector<std::string>& lines) {
  Chow43Rig rig;
  EXPECT_EQ(rig.run(crlf(lines)), 0);
  RunResult result{stop_of_the_run(rig), {}};
  if (!result.stop) result.board = testing::board_counts(rig.board());
  return result;
}

// The broken recipe's first line (numbered from 1), found from the lines and
// runs alone. open_at(n) runs the lines before line n and then one that ends
// only an importable recipe, as a header would: the run is cut off, naming
// its first line, where a recipe is still open when line n is read.
// - Nothing is open at the named line and it heads a recipe of the format:
//   that recipe is too long, cut off or shifted; unless a run without it
//   stops at the same place, as the recipe behind it does when its capture
//   put an empty line behind its header.
// - The line behind heads one and nothing is open there: its capture put an
//   empty line behind it (the named line may end the recipe before).
// - A recipe open at the named line fails there: a tear line, text in
//   column 1 or 2.
// - Else the named line heads a broken recipe, and so does the one behind
//   it: the first one now, the other once the first is out.
std::optional<long long> first_line_of_broken_recipe(const std::vector<std::string>& lines, const Problem& stop) {
  const long long count = static_cast<long long>(lines.size());
  const auto heads = [&](long long number) {
    return number >= 1 && number <= count &&
           format_headed_by(lines[static_cast<std::size_t>(number - 1)]) == stop.format;
  };
  const auto open_at = [&](long long number) {
    std::vector<std::string> before(lines.begin(), lines.begin() + std::clamp(number - 1, 0LL, count));
    before.push_back(kTakenOut);
    return run_on(before).stop;
  };
  const auto stops_again_without = [&](long long number) {
    std::vector<std::string> without = lines;
    without[static_cast<std::size_t>(number - 1)] = kTakenOut;
    return run_on(without).stop == stop;
  };
  const std::optional<Problem> open = open_at(stop.line);
  if (!open && heads(stop.line) && !stops_again_without(stop.line)) return stop.line;
  if (heads(stop.line + 1) && !open_at(stop.line + 1)) return stop.line + 1;
  if (open) return open->format == stop.format ? std::optional(open->line) : std::nullopt;
  if (heads(stop.line)) return stop.line;
  return std::nullopt;
}

// What a check should list, found by runs alone: run, note where the run
// stops, take the broken recipe's first line out, and run again until a run
// ends normally. The board is that last run's.
struct RunByRun {
  std::vector<Problem> problems;
  std::vector<std::string> board;
};

RunByRun problems_run_by_run(std::vector<std::string> lines) {
  RunByRun found;
  for (;;) {
    RunResult run = run_on(lines);
    if (!run.stop) {
      found.board = std::move(run.board);
      return found;
    }
    found.problems.push_back(*run.stop);
    const std::optional<long long> first = first_line_of_broken_recipe(lines, *run.stop);
    if (!first) {
      ADD_FAILURE() << "no first line found for the recipe the run stops at: "
                    << ::testing::PrintToString(*run.stop);
      return found;
    }
    lines[static_cast<std::size_t>(*first - 1)] = kTakenOut;
  }
}

// Runs the program and the check on the same input and holds them side by
// side. Returns the number of problems the runs found.
std::size_t expect_check_agrees_with_the_run(const std::vector<std::string>& lines) {
  const RunByRun runs = problems_run_by_run(lines);

  Chow43Rig checked;
  checked.machine.put_file("RECIPES.TXT", crlf(lines));
  const auto before = listing(checked);
  const CheckResult result = check(checked, {"RECIPES.TXT"});
  EXPECT_EQ(listing(checked), before);
  if (result.lines.empty()) {
    ADD_FAILURE() << "the check printed nothing";
    return 0;
  }
  EXPECT_EQ(listed_problems(result), runs.problems);
  EXPECT_EQ(result.status, runs.problems.empty() ? 0 : 1);
  // The lines behind a skipped recipe's first line are examined as if it had
  // never started: the check counts what the last run writes.
  EXPECT_EQ(testing::summary_counts(result.lines.back()), runs.board);
  return runs.problems.size();
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

std::string test_name_of(std::string text) {
  for (char& c : text) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return text;
}

struct CheckCase {
  const char* what;
  std::vector<std::string> lines;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class CheckAgainstRun : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAgainstRun, ProblemsAreTheRunsScreensAndCountsAreTheBoards) {
  expect_check_agrees_with_the_run(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CheckAgainstRun,
    ::testing::Values(
        CheckCase{"no problem", joined({{"chatter"}, kOther, kVittles, kMealMaster, kExtract, kOther})},
        CheckCase{"nothing at all", {"just chatter"}},
        CheckCase{"a recipe cut off by the end", joined({kOther, {"---Start", "Pie"}})},
        CheckCase{"a tear line inside a CompuChef recipe",
                  joined({kOther, {"    **********", "  Pie", "--- tear", "    *** Recipe end"}, kVittles})},
        CheckCase{"a shifted CompuChef header", joined({kVittles, {"     *********"}, kOther})},
        CheckCase{"text in column 1 of an extract", joined({{testing::kV615, "", "Wrapped text"}, kExtract})},
        CheckCase{"a recipe of 201 lines", joined({{"---Start"}, std::vector<std::string>(201, "  step"), {"---End"}})}),
    [](const auto& info) { return test_name_of(info.param.what); });

struct ListingCase {
  const char* what;
  std::vector<std::string> lines;
  std::vector<std::string> listing;
};
void PrintTo(const ListingCase& c, std::ostream* os) { *os << c.what; }

class CheckListing : public ::testing::TestWithParam<ListingCase> {};

// Recipes a missing end line or a broken one would swallow are checked too:
// each problem is listed once, each recipe counted once, with its own line
// numbers, and recognition resumes behind the skipped recipe's first line
// (and nowhere else).
TEST_P(CheckListing, ListsEveryProblemOfTheFileAndGoesOnBehindEach) {
  Chow43Rig rig;
  rig.machine.put_file("IN.TXT", crlf(GetParam().lines));
  const CheckResult result = check(rig, {"IN.TXT"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.lines, GetParam().listing);
  expect_check_agrees_with_the_run(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckListing,
    ::testing::Values(
        ListingCase{"problems of every kind one behind the other",
                    joined({{"---Start", "Lost end"}, kVittles,                  // lines 1-2, 3-7
                            {"     *********"},                                  // line 8
                            {testing::kV615, "", "Wrapped text", "----------"},  // lines 9-12
                            kMealMaster, {"---Start", "cut off"}}),              // lines 13-20, 21-22
                    {"IN.TXT:1: error: OTHER recipe: no end line before the end of the file",
                     "IN.TXT:8: error: CompuChef recipe: a header one column to the right",
                     "IN.TXT:11: error: Meal-Master recipe: text in column 1 or 2",
                     "IN.TXT:21: error: OTHER recipe: no end line before the end of the file",
                     "IN.TXT: 2 recipes (Other 0, Larderly 0, CompChef 0, MealMast 1, MRS-Mast 0, Griddle 0, "
                     "Vittles 1), 4 problems"}},
        // Larderly cut off; inside it an extract with text in column 1 at
        // line 8; inside that a good CompuChef recipe.
        ListingCase{"a cut-off recipe holding a broken one holding a good one",
                    {"-Begin Recipe Export-", testing::kV615, "", "    **********", "  Pie", "",
                     "    *** Recipe end", "Wrapped text", "tail"},
                    {"IN.TXT:1: error: Larderly recipe: no end line before the end of the file",
                     "IN.TXT:8: error: Meal-Master recipe: text in column 1 or 2",
                     "IN.TXT: 1 recipe (Other 0, Larderly 0, CompChef 1, MealMast 0, MRS-Mast 0, Griddle 0, "
                     "Vittles 0), 2 problems"}},
        // As above, but the good recipe ends behind the line the broken one
        // fails at: its lines come back before the ones still waiting.
        ListingCase{"a good recipe ending behind the problem of the broken one around it",
                    {"-Begin Recipe Export-", testing::kV615, "", "    **********", "  Pie", "Wrapped text",
                     "    *** Recipe end", "tail"},
                    {"IN.TXT:1: error: Larderly recipe: no end line before the end of the file",
                     "IN.TXT:6: error: Meal-Master recipe: text in column 1 or 2",
                     "IN.TXT: 1 recipe (Other 0, Larderly 0, CompChef 1, MealMast 0, MRS-Mast 0, Griddle 0, "
                     "Vittles 0), 2 problems"}},
        // Where a capture put an empty line behind its header, the line
        // before the header is named; here it heads a recipe of its own,
        // which the header ends and which is fine.
        ListingCase{"a recipe too long behind a recipe of a header only",
                    joined({{kMealMaster[0], kMealMaster[0]}, std::vector<std::string>(200, "  step")}),
                    {"IN.TXT:1: error: Meal-Master recipe: no end line within 200 lines",
                     "IN.TXT: 1 recipe (Other 0, Larderly 0, CompChef 0, MealMast 1, MRS-Mast 0, Griddle 0, "
                     "Vittles 0), 1 problem"}},
        // A problem outside any capture has nothing to read again, not even
        // the lines of the recipe finished before it.
        ListingCase{"a problem outside a capture behind a finished recipe holding a first line",
                    {"---Start", "Pie", "---Start", "---End", "     *********", "---Start", "Cake", "", "---End",
                     "---Start"},
                    {"IN.TXT:5: error: CompuChef recipe: a header one column to the right",
                     "IN.TXT:10: error: OTHER recipe: no end line before the end of the file",
                     "IN.TXT: 2 recipes (Other 2, Larderly 0, CompChef 0, MealMast 0, MRS-Mast 0, Griddle 0, "
                     "Vittles 0), 2 problems"}},
        // The line behind a row of percent signs that is no Griddle header
        // is not examined, in a check as in a run: it stays unexamined.
        ListingCase{"a problem outside a capture behind an abandoned Griddle capture",
                    {"%%%%%%%%%%%%", "---Start", "     *********", "Cake", "---End", "---Start"},
                    {"IN.TXT:3: error: CompuChef recipe: a header one column to the right",
                     "IN.TXT:6: error: OTHER recipe: no end line before the end of the file",
                     "IN.TXT: 0 recipes (Other 0, Larderly 0, CompChef 0, MealMast 0, MRS-Mast 0, Griddle 0, "
                     "Vittles 0), 2 problems"}}),
    [](const auto& info) { return test_name_of(info.param.what); });

// The first lines of each format, and inputs that break them behind a line
// of chatter: the problem is named on line 2, unless it is a line inside.
const std::vector<std::string> kLarderlyHead = {"-Begin Recipe Export-"};
const std::vector<std::string> kCompuChefHead = {"    **********"};
const std::vector<std::string> kMrsHead = {"MRS: MASTER RECIPE"};
const std::vector<std::string> kVittlesHead = {"=====< RECIPE EXTRACTOR >====="};
const std::vector<std::string> kOtherHead = {"---Start"};
const std::vector<std::string> kGriddleHead = {"%%%%%%%%%%%%", "%%%%%  Pie"};
const std::vector<std::string> kImportableHead = {"---------- Recipe via Meal-Master (tm) v8.05"};
const std::vector<std::string> kExtractHead = {testing::kV615};

// 201 lines and no end line: the 201st does not fit.
std::vector<std::string> too_long(const std::vector<std::string>& head) {
  std::vector<std::string> lines = joined({{"chatter"}, head});
  lines.resize(1 + 201, "");
  return lines;
}

std::vector<std::string> cut_off(const std::vector<std::string>& head) { return joined({{"chatter"}, head, {""}}); }

struct CauseCase {
  std::vector<std::string> lines;
  std::string listed;
};
void PrintTo(const CauseCase& c, std::ostream* os) { *os << c.listed; }

// Every cause of every format that stops a run, as the check words it.
const std::vector<CauseCase> kCauses = {
    {too_long(kLarderlyHead), "IN.TXT:2: error: Larderly recipe: no end line within 200 lines"},
    {cut_off(kLarderlyHead), "IN.TXT:2: error: Larderly recipe: no end line before the end of the file"},
    {too_long(kCompuChefHead), "IN.TXT:2: error: CompuChef recipe: no end line within 200 lines"},
    {cut_off(kCompuChefHead), "IN.TXT:2: error: CompuChef recipe: no end line before the end of the file"},
    {joined({{"chatter"}, kCompuChefHead, {"  Pie", "--- tear", "    *** Recipe end"}}),
     "IN.TXT:4: error: CompuChef recipe: a tear line before the end line"},
    {{"chatter", "     *********", "  Pie", "    *** Recipe end"},
     "IN.TXT:2: error: CompuChef recipe: a header one column to the right"},
    {too_long(kMrsHead), "IN.TXT:2: error: MRS recipe: no end line within 200 lines"},
    {cut_off(kMrsHead), "IN.TXT:2: error: MRS recipe: no end line before the end of the file"},
    {too_long(kVittlesHead), "IN.TXT:2: error: Vittles recipe: no end line within 200 lines"},
    {cut_off(kVittlesHead), "IN.TXT:2: error: Vittles recipe: no end line before the end of the file"},
    {too_long(kOtherHead), "IN.TXT:2: error: OTHER recipe: no end line within 200 lines"},
    {cut_off(kOtherHead), "IN.TXT:2: error: OTHER recipe: no end line before the end of the file"},
    {too_long(kGriddleHead), "IN.TXT:2: error: Griddle recipe: no end line within 200 lines"},
    {cut_off(kGriddleHead), "IN.TXT:2: error: Griddle recipe: no end line before the end of the file"},
    {too_long(kImportableHead), "IN.TXT:2: error: Meal-Master recipe: no end line within 200 lines"},
    {cut_off(kImportableHead), "IN.TXT:2: error: Meal-Master recipe: no end line before the end of the file"},
    {too_long(kExtractHead), "IN.TXT:2: error: Meal-Master recipe: no end line within 200 lines"},
    {cut_off(kExtractHead), "IN.TXT:2: error: Meal-Master recipe: no end line before the end of the file"},
    {joined({{"chatter"}, kExtractHead, {"", "Wrapped text", "-----"}}),
     "IN.TXT:4: error: Meal-Master recipe: text in column 1 or 2"},
};

class CheckCause : public ::testing::TestWithParam<CauseCase> {};

TEST_P(CheckCause, IsListedInItsOwnWordsWhereTheRunStops) {
  Chow43Rig rig;
  rig.machine.put_file("IN.TXT", crlf(GetParam().lines));
  const CheckResult result = check(rig, {"IN.TXT"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.lines, (std::vector<std::string>{GetParam().listed,
                                                    "IN.TXT: 0 recipes (Other 0, Larderly 0, CompChef 0, MealMast 0, "
                                                    "MRS-Mast 0, Griddle 0, Vittles 0), 1 problem"}));
  expect_check_agrees_with_the_run(GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Causes, CheckCause, ::testing::ValuesIn(kCauses), [](const auto& info) {
  const std::string& listed = info.param.listed;
  return test_name_of(listed.substr(listed.find("error: ") + 7)) + "_" + std::to_string(info.index);
});

// What the manual page says behind `lead`, to the end of the sentence, with
// its line breaks and the roff escapes it uses taken out.
std::string manual_sentence(const std::string& lead) {
  std::ifstream page(std::string(CHOW_SOURCE_DIR) + "/docs/chow43.1");
  std::string line;
  while (std::getline(page, line) && line.rfind(lead, 0) != 0) {
  }
  if (!page) return "";
  std::string text = line.substr(lead.size());
  while (text.back() != '.' && std::getline(page, line)) text += ' ' + line;
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\\-") == 0) {
      plain += '-';
      ++i;
    } else if (text.compare(i, 2, "\\&") == 0) {
      ++i;
    } else {
      plain += text[i];
    }
  }
  return plain.substr(0, plain.size() - 1);
}

// The causes the manual names, with the format in brackets where only one
// format has the cause, are the causes of the table.
TEST(Check, NamesTheCausesTheManualPageLists) {
  const std::string sentence = manual_sentence("The causes it names: ");
  ASSERT_FALSE(sentence.empty()) << "no list of causes in docs/chow43.1";
  EXPECT_EQ(sentence.find('\\'), std::string::npos) << "an escape left in: " << sentence;
  std::set<std::string> in_the_manual;
  for (std::size_t from = 0, comma = 0; comma != std::string::npos; from = comma + 2) {
    comma = sentence.find(", ", from);
    in_the_manual.insert(sentence.substr(from, comma - from));
  }

  std::map<std::string, std::set<std::string>> formats_by_cause;
  for (const CauseCase& c : kCauses) {
    const std::size_t error = c.listed.find("error: ") + 7, recipe = c.listed.find(" recipe: ");
    formats_by_cause[c.listed.substr(recipe + 9)].insert(c.listed.substr(error, recipe - error));
  }
  std::set<std::string> in_the_table;
  for (const auto& [cause, formats] : formats_by_cause) {
    in_the_table.insert(formats.size() == 1 ? cause + " (" + *formats.begin() + ")" : cause);
  }
  EXPECT_EQ(in_the_manual, in_the_table);
}

TEST(Check, StatusPerFileAndUnreadableFiles) {
  Chow43Rig rig;
  rig.machine.put_file("GOOD.TXT", crlf(kOther));
  rig.machine.put_file("BAD.TXT", crlf({"---Start"}));
  EXPECT_EQ(check(rig, {"GOOD.TXT"}).status, 0);
  EXPECT_EQ(check(rig, {"GOOD.TXT", "BAD.TXT"}).status, 1);
  const CheckResult missing = check(rig, {"GOOD.TXT", "NOSUCH.TXT", "BAD.TXT"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.errors, "chow43: NOSUCH.TXT: File not found\n");
  EXPECT_EQ(missing.lines.size(), 3u);  // GOOD's summary, BAD's problem and summary
}

// Inputs built from recipe pieces, some cut short, shuffled with chatter: a
// check must list the problems runs stop at one after the other, whatever
// the mix.
TEST(Check, AgreesWithTheRunOnGeneratedInputs) {
  std::mt19937 random(20261212);
  int stopped = 0, several = 0;
  const int rounds = 300;
  for (int round = 0; round < rounds; ++round) {
    const std::vector<std::string> lines = testing::generated_input(random);
    SCOPED_TRACE("round " + std::to_string(round));
    const std::size_t problems = expect_check_agrees_with_the_run(lines);
    stopped += problems > 0 ? 1 : 0;
    several += problems > 1 ? 1 : 0;
    if (::testing::Test::HasFailure()) break;
  }
  // The mix must give both ends, and problems behind problems, or part of
  // the comparison is never made.
  EXPECT_GT(stopped, rounds / 5);
  EXPECT_LT(stopped, rounds - rounds / 5);
  EXPECT_GT(several, rounds / 10) << "stopped " << stopped;
}

}  // namespace
}  // namespace chow
