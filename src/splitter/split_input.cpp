#include "splitter/split_input.h"

#include <memory>

#include "splitter/end_of_input.h"
#include "splitter/recognition.h"
#include "splitter/splitter_state.h"
#include "splitter/startup.h"

namespace chow {

// The two phases share nothing in memory: the state goes with this scope,
// and the conversions learn everything from the intermediate files.
void split_input(Program& program, const std::optional<std::string>& input_name) {
  SplitterState state(program);
  start_up(state, input_name);
  run_recognition_loop(state);
  end_of_input(state);
}

namespace {

class DiscardedFile final : public TextWriter {
 public:
  void write_line(std::string_view) override {}
  void write_lines(std::string_view) override {}
};

}  // namespace

RecipeCounts check_input(Program& program, const std::string& name, ProblemList& problems) {
  SplitterState state(program);
  state.input = program.files().open_for_reading(name, LineEnds::kAny);
  for (auto& file : state.files) file = std::make_unique<DiscardedFile>();
  state.problems = &problems;
  run_recognition_loop(state);
  RecipeCounts counts;
  for (int index = 0; index < kBoardGroupCount; ++index) {
    const auto group = static_cast<BoardGroup>(index);
    counts[static_cast<std::size_t>(index)] = {board_label(group), state.board.recipes_in(group)};
  }
  return counts;
}

}  // namespace chow
