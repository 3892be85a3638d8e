#pragma once
// What chow43 --check says, and the run's board, in forms that compare: the
// tests that hold the check against runs share them.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chow43/check.h"
#include "chow43_rig.h"
#include "splitter/recognition.h"

namespace chow::testing {

struct CheckResult {
  int status;
  std::vector<std::string> lines;
  std::string errors;
};

inline CheckResult check(Chow43Rig& rig, const std::vector<std::string>& names) {
  std::ostringstream out, err;
  CheckResult result;
  result.status = run_check(*rig.machine.files, names, out, err);
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) result.lines.push_back(line);
  result.errors = err.str();
  return result;
}

/// A file's summary line's counts in the board's order, as the board writes them.
inline std::vector<std::string> summary_counts(const std::string& summary) {
  const std::size_t open = summary.find('('), close = summary.find(')');
  std::vector<std::string> counts;
  std::istringstream groups(summary.substr(open + 1, close - open - 1));
  for (std::string group; std::getline(groups, group, ',');) counts.push_back(group.substr(group.rfind(' ') + 1));
  return counts;
}

inline std::vector<std::string> board_counts(const TextScreen& board) {
  std::vector<std::string> counts;
  for (int row : {3, 6, 9, 12, 15, 18, 21}) {
    std::string cells = screen_rows(board)[static_cast<std::size_t>(row - 1)].substr(0, 5);
    counts.push_back(cells.substr(cells.find_first_not_of(' '), cells.find_last_not_of(' ') + 1 - cells.find_first_not_of(' ')));
  }
  return counts;
}

/// The format a line starts a recipe of, by the first-line tests alone; a
/// header one column off counts as CompuChef's, as its screen is.
inline std::string format_headed_by(std::string_view line) {
  switch (recognise(line).outcome) {
    case LineOutcome::kLarderly:
    case LineOutcome::kLarderlyLowerCase:
      return "Larderly";
    case LineOutcome::kCompuChef:
    case LineOutcome::kShiftedCompuChef:
      return "CompuChef";
    case LineOutcome::kMealMasterExtract:
    case LineOutcome::kMealMasterImportable:
      return "Meal-Master";
    case LineOutcome::kMrs:
      return "MRS";
    case LineOutcome::kVittles:
      return "Vittles";
    case LineOutcome::kOther:
      return "OTHER";
    case LineOutcome::kGriddle:
      return "Griddle";
    case LineOutcome::kSkipped:
    case LineOutcome::kIgnored:
      break;
  }
  return "";
}

/// What stands in for a broken recipe's first line: it starts no recipe, ends
/// an importable Meal-Master recipe as the header it replaces would, and is
/// text to every other capture, an extract's too (unlike a bare row of
/// hyphens, which would end an extract that swallowed the header).
inline const std::string kTakenOut = "----- taken out";

}  // namespace chow::testing
