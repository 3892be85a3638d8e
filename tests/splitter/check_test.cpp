// chow43 --check against the run: the first problem it lists is the one the
// run's error screen names, its counts are the board's, and it goes on past
// every problem without touching the folder.
#include "chow43/check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;

struct CheckResult {
  int status;
  std::vector<std::string> lines;
  std::string errors;
};

CheckResult check(Chow43Rig& rig, const std::vector<std::string>& names) {
  std::ostringstream out, err;
  CheckResult result;
  result.status = run_check(*rig.machine.files, names, out, err);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  result.errors = err.str();
  return result;
}

// What the run's last screen says, in the check's words: "OTHER recipe at
// line 12", or nothing after a normal end.
std::string stop_of_the_run(const Chow43Rig& rig) {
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
  return format.empty() ? "" : format + " recipe at line " + line;
}

std::string first_problem(const CheckResult& result) {
  for (const std::string& line : result.lines) {
    const std::size_t error = line.find(": error: ");
    const std::size_t recipe = line.find(" recipe: ");
    if (error == std::string::npos || recipe == std::string::npos) continue;
    const std::size_t number = line.rfind(':', error - 1) + 1;
    return line.substr(error + 9, recipe - error - 9) + " recipe at line " + line.substr(number, error - number);
  }
  return "";
}

// The summary's counts in the board's order, as the board writes them.
std::vector<std::string> summary_counts(const CheckResult& result) {
  const std::string& summary = result.lines.back();
  const std::size_t open = summary.find('('), close = summary.find(')');
  std::vector<std::string> counts;
  std::istringstream groups(summary.substr(open + 1, close - open - 1));
  for (std::string group; std::getline(groups, group, ',');) counts.push_back(group.substr(group.rfind(' ') + 1));
  return counts;
}

std::vector<std::string> board_counts(const Chow43Rig& rig) {
  std::vector<std::string> counts;
  for (int row : {3, 6, 9, 12, 15, 18, 21}) {
    std::string cells = testing::screen_rows(rig.board())[static_cast<std::size_t>(row - 1)].substr(0, 5);
    counts.push_back(cells.substr(cells.find_first_not_of(' '), cells.find_last_not_of(' ') + 1 - cells.find_first_not_of(' ')));
  }
  return counts;
}

std::set<std::filesystem::path> listing(const Chow43Rig& rig) {
  std::set<std::filesystem::path> names;
  for (const auto& entry : std::filesystem::directory_iterator(rig.machine.dir.path())) names.insert(entry.path());
  return names;
}

// Runs the program and the check on the same input and holds them side by
// side. True when the run stopped on an error screen.
bool expect_check_agrees_with_the_run(const std::string& input) {
  Chow43Rig run;
  EXPECT_EQ(run.run(input), 0);
  const std::string stop = stop_of_the_run(run);

  Chow43Rig checked;
  checked.machine.put_file("RECIPES.TXT", input);
  const auto before = listing(checked);
  const CheckResult result = check(checked, {"RECIPES.TXT"});
  EXPECT_EQ(listing(checked), before);
  if (result.lines.empty()) {
    ADD_FAILURE() << "the check printed nothing";
    return false;
  }
  EXPECT_EQ(first_problem(result), stop);
  EXPECT_EQ(result.status, stop.empty() ? 0 : 1);
  if (stop.empty()) {
    EXPECT_EQ(summary_counts(result), board_counts(run));
  }
  return !stop.empty();
}

const std::vector<std::string> kOther = {"---Start", "Apple Pie", "1 c flour", "", "---End"};
const std::vector<std::string> kVittles = {"=====< RECIPE EXTRACTOR >=====", "Crumble", "2 apples", "", "--- tear"};
const std::vector<std::string> kMealMaster = {"---------- Recipe via Meal-Master (tm) v8.05", "", "      Title: Soup",
                                              " Categories: Soups", "      Yield: 4 servings", "", "  1 qt water",
                                              "-----"};
const std::vector<std::string> kExtract = {testing::kV615, "", "     Title: Old Soup", "Categories: Soups", "",
                                           "  1 qt water", std::string(40, '-')};

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

struct CheckCase {
  const char* what;
  std::vector<std::string> lines;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.what; }

class CheckAgainstRun : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckAgainstRun, FirstProblemIsTheRunsScreenAndCountsAreTheBoards) {
  expect_check_agrees_with_the_run(crlf(GetParam().lines));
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
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

// Recipes a missing end line would swallow are checked too: each problem
// is listed once, and recognition resumes behind the skipped recipe's first
// line.
TEST(Check, ListsEveryProblemOfTheFileAndGoesOnBehindEach) {
  Chow43Rig rig;
  rig.machine.put_file("RECIPES.TXT",
                       crlf(joined({{"---Start", "Lost end"}, kVittles,                  // lines 1-2, 3-7
                                    {"     *********"},                                  // line 8
                                    {testing::kV615, "", "Wrapped text", "----------"},  // lines 9-12
                                    kMealMaster, {"---Start", "cut off"}})));            // lines 13-20, 21-22
  const CheckResult result = check(rig, {"RECIPES.TXT"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.lines, (std::vector<std::string>{
                              "RECIPES.TXT:1: error: OTHER recipe: no end line before the end of the file",
                              "RECIPES.TXT:8: error: CompuChef recipe: a header one column to the right",
                              "RECIPES.TXT:11: error: Meal-Master recipe: text in column 1 or 2",
                              "RECIPES.TXT:21: error: OTHER recipe: no end line before the end of the file",
                              "RECIPES.TXT: 2 recipes (Other 0, Larderly 0, CompChef 0, MealMast 1, MRS-Mast 0, "
                              "Griddle 0, Vittles 1), 4 problems"}));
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
// check must name the same first problem as the run, whatever the mix.
TEST(Check, AgreesWithTheRunOnGeneratedInputs) {
  const std::vector<std::vector<std::string>> pieces = {
      kOther, kVittles, kMealMaster, kExtract,
      {"chatter"}, {"> quoted ---Start"}, {"%%%%%%%%%%%%%%%", "%%%%%  Pie", "", "--- "},
      {"MRS: MASTER RECIPE", "Pie", "", " --- "}, {"    **********", "  Pie", "", "    *** Recipe end"},
      {"-Begin Recipe Export-", "", "Title: pie", "Keywords:", "", "-End Recipe Export-"},
      {"     *********"}, {"--- tear"}, {"Wrapped"}, {"MMMMM----- Recipe via Meal-Master", "", "MMMMM"}};
  std::mt19937 random(20261212);
  int stopped = 0;
  const int rounds = 150;
  for (int round = 0; round < rounds; ++round) {
    std::vector<std::string> lines;
    const int count = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < count; ++i) {
      const auto& piece = pieces[random() % pieces.size()];
      // Now and then a piece loses its tail, its end line with it.
      const std::size_t kept = random() % 4 == 0 ? 1 + random() % piece.size() : piece.size();
      lines.insert(lines.end(), piece.begin(), piece.begin() + static_cast<long>(kept));
    }
    SCOPED_TRACE("round " + std::to_string(round));
    if (expect_check_agrees_with_the_run(crlf(lines))) ++stopped;
    if (::testing::Test::HasFailure()) break;
  }
  // The mix must give both ends, or half the comparison is never made.
  EXPECT_GT(stopped, rounds / 5);
  EXPECT_LT(stopped, rounds - rounds / 5);
}

}  // namespace
}  // namespace chow
