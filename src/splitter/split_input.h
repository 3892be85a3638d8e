#pragma once
// The first phase of CHOW43: start-up, recognition, captures, board, end of
// input and error screens.

#include <optional>
#include <string>

#include "console/program.h"

namespace chow {

/// Asks for the input unless it is named, splits it into the intermediate files and waits at
/// the end of input; returns with every file closed and nothing of the
/// phase left, or ends the program through an error screen or the fatal
/// report.
void split_input(Program& program, const std::optional<std::string>& input_name = std::nullopt);

}  // namespace chow
