#pragma once
// The end of the first phase: where the input ended, the counts, the closing
// line of every intermediate file and the key that starts the conversions.

#include "splitter/splitter_state.h"

namespace chow {

/// Everything up to closing all files; the caller then drops the state.
void end_of_input(SplitterState& state);

}  // namespace chow
