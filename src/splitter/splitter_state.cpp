#include "splitter/splitter_state.h"

namespace chow {

void RecipeBuffer::store_at_other_fill(std::string_view line) {
  // A position opened without a line stores an empty one; storing the same
  // position again replaces its line.
  if (stored_ == count_ && stored_ > 0) {
    bytes_.cut(last_start_);
    --stored_;
  }
  while (stored_ < count_) {
    ++stored_;
    last_start_ = bytes_.size();
    if (stored_ < count_) bytes_.append("");
  }
  bytes_.append(line);
}

void RecipeBuffer::add(std::string_view line) {
  open_position();
  store(line);
}

void stop_on_problem(SplitterState& state, RecipeProblem problem) {
  problem.file = state.source.file_name();
  state.problems.handle(problem);
  throw RecipeSkipped{};
}

}  // namespace chow
