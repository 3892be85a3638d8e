#pragma once
// The first phase of CHOW43: start-up, recognition, captures, board, end of
// input and error screens.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/program.h"
#include "files/files.h"
#include "splitter/board.h"
#include "splitter/recipe_problem.h"

namespace chow {

struct GroupCount {
  std::string_view label;
  long long count;
};
/// The recipes a run would capture, per board group in the board's order.
using RecipeCounts = std::array<GroupCount, kBoardGroupCount>;

/// Asks for the input unless inputs are named, reads them one after the
/// other into the intermediate files, handing every problem to `problems`,
/// and waits at the end of input; returns with every file closed and nothing
/// of the phase left, or ends the program through the problem handler (a
/// run's error screen) or the fatal report.
void split_input(Program& program, const std::vector<std::string>& input_names, ProblemHandler& problems);

/// Reads the named file with the rules of the first phase, drawing and
/// writing nothing: every recipe that would stop a run goes to `problems`,
/// and the check goes on behind the first line of that recipe. Needs no
/// options file.
RecipeCounts check_input(FileSystem& files, const std::string& name, ProblemHandler& problems);

}  // namespace chow
