#pragma once
// What the first phase is given to put its results on: a run's board and
// intermediate files, or a check's tally that draws and writes nothing.

#include <string_view>

#include "contract/phases.h"
#include "splitter/board.h"

namespace chow {

class PhaseOutput {
 public:
  virtual ~PhaseOutput() = default;
  /// Lines read so far in the run, after each line read.
  virtual void count_line(long long lines_read) = 0;
  /// The foreground (on blue) a capture sets each time through its loop
  /// and when it closes: the board shows the next count and glyph in it.
  virtual void set_capture_colour(int foreground) = 0;
  /// A finished recipe: its lines, each followed by CR LF, for its
  /// intermediate file, and one glyph for its board group.
  virtual void take_recipe(IntermediateFile file, BoardGroup group, std::string_view lines) = 0;
};

}  // namespace chow
