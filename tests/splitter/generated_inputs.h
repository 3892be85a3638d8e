#pragma once
// Inputs built from recipe pieces, some cut short, shuffled with chatter:
// every format whole, broken in each way a run stops at, and swallowing
// the pieces behind it. The tests that hold a whole mode against runs
// draw their inputs from here.

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "chow43_rig.h"

namespace chow::testing {

inline const std::vector<std::string> kOther = {"---Start", "Apple Pie", "1 c flour", "", "---End"};
inline const std::vector<std::string> kVittles = {"=====< RECIPE EXTRACTOR >=====", "Crumble", "2 apples", "",
                                                  "--- tear"};
inline const std::vector<std::string> kMealMaster = {"---------- Recipe via Meal-Master (tm) v8.05",
                                                     "",
                                                     "      Title: Soup",
                                                     " Categories: Soups",
                                                     "      Yield: 4 servings",
                                                     "",
                                                     "  1 qt water",
                                                     "-----"};
inline const std::vector<std::string> kExtract = {kV615, "", "     Title: Old Soup", "Categories: Soups", "",
                                                  "  1 qt water", std::string(40, '-')};

/// One input: one to eight pieces; now and then a piece loses its tail, its
/// end line with it.
inline std::vector<std::string> generated_input(std::mt19937& random) {
  static const std::vector<std::vector<std::string>> pieces = {
      kOther, kVittles, kMealMaster, kExtract,
      {"chatter"}, {"> quoted ---Start"}, {"%%%%%%%%%%%%%%%", "%%%%%  Pie", "", "--- "},
      {"MRS: MASTER RECIPE", "Pie", "", " --- "}, {"    **********", "  Pie", "", "    *** Recipe end"},
      {"-Begin Recipe Export-", "", "Title: pie", "Keywords:", "", "-End Recipe Export-"},
      {"     *********"}, {"--- tear"}, {"Wrapped"}, {"MMMMM----- Recipe via Meal-Master", "", "MMMMM"},
      // An end line alone, headers that have an empty line put behind them,
      // text long enough to make a recipe too long, and a row of percent
      // signs that heads no recipe and hides the line behind it.
      {"    *** Recipe end"}, {"%%%%%%%%%%%%"}, {"-begin recipe export-", "Title: pie"},
      {"---------- Recipe via Meal-Master (tm) v8.05", "Title: Soup"}, std::vector<std::string>(197, "  step")};
  std::vector<std::string> lines;
  const int count = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < count; ++i) {
    const auto& piece = pieces[random() % pieces.size()];
    const std::size_t kept = random() % 4 == 0 ? 1 + random() % piece.size() : piece.size();
    lines.insert(lines.end(), piece.begin(), piece.begin() + static_cast<long>(kept));
  }
  return lines;
}

/// The same lines, each one different from every other, so that a line
/// found again (in REJECTS) names its place in the input. Behind most lines
/// goes "#<index>#", which no capture or first-line test looks at. Empty
/// lines, rows of hyphens and "MMMMM" mean what they mean by their whole
/// text, which the tests read with trailing blanks taken off: they get one
/// more trailing blank than the line of the same text before them.
inline std::vector<std::string> with_serials(std::vector<std::string> lines) {
  std::map<std::string, std::size_t> blanks_behind;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    std::string& line = lines[index];
    const std::string text = line.substr(0, line.find_last_not_of(' ') + 1);
    if (text.find_first_not_of("-M") == std::string::npos) {
      line.append(blanks_behind[text]++, ' ');
    } else {
      line.append(" #" + std::to_string(index) + "#");
    }
  }
  return lines;
}

}  // namespace chow::testing
