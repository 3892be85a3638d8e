#pragma once
// What a run's first phase puts its results on: the progress board on the
// console and the eight intermediate files.

#include <array>
#include <memory>
#include <string_view>

#include "console/program.h"
#include "splitter/board.h"
#include "splitter/phase_output.h"

namespace chow {

class BoardAndFiles final : public PhaseOutput {
 public:
  /// Creates the eight intermediate files and draws the board's labels.
  explicit BoardAndFiles(Program& program);

  void take_recipe(IntermediateFile file, BoardGroup group, std::string_view lines) override;

  /// Where the input ended, the counts, the closing line of every
  /// intermediate file and the key that starts the conversions; then every
  /// file is closed.
  void end_of_input(long long lines_read);

 private:
  Program& program_;
  Console& console_;
  ProgressBoard board_;
  std::array<std::unique_ptr<TextWriter>, kIntermediateFileCount> files_;
};

}  // namespace chow
