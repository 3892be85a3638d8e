#pragma once
// What the first phase is given to put its results on: a run's board and
// intermediate files, or a check's tally that draws and writes nothing.

#include <string_view>

#include "console/console.h"
#include "contract/phases.h"
#include "splitter/board.h"

namespace chow {

class PhaseOutput {
 public:
  virtual ~PhaseOutput() = default;
  /// Lines read so far in the run, after each line read. Every line of the
  /// input comes through here, so it is no virtual call.
  void count_line(long long lines_read) {
    if (board_ != nullptr) board_->count_line(lines_read);
  }
  /// The foreground (on blue) a capture sets each time through its loop
  /// and when it closes: the board shows the next count and glyph in it.
  void set_capture_colour(int foreground) {
    if (console_ != nullptr) console_->set_colours(foreground, colour::kBlue);
  }
  /// A finished recipe: its lines, each followed by CR LF, for its
  /// intermediate file, and one glyph for its board group.
  virtual void take_recipe(IntermediateFile file, BoardGroup group, std::string_view lines) = 0;

 protected:
  /// The board that counts the lines and the console the captures colour;
  /// none where nothing is drawn.
  PhaseOutput(ProgressBoard* board, Console* console) : board_(board), console_(console) {}

 private:
  ProgressBoard* board_;
  Console* console_;
};

}  // namespace chow
