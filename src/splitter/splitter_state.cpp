/*
 * Stores recipe lines at positions out of step, hands a finished recipe to the phase output, and
 * reports a problem, then leaves the capture by throwing.
 */
#include "splitter/splitter_state.h"

namespace chow {

void RecipeBuffer::store_at_other_fill(std::string_view line) {
  // A position opened without a line stores an empty one; storing the same
  // position again replaces its line.
  if (stored_ == count_ && stored_ > 0) {
    bytes_.cut(last_start_);
    --stored_;
  }
  // Positions opened but not stored get empty lines: with 2 stored and a count of 5, blanks go in
  // for 3 and 4, then the line at 5.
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

void write_recipe(RecipeBuffer& buffer, PhaseOutput& output, IntermediateFile file, BoardGroup group) {
  output.take_recipe(file, group, buffer.lines());
  buffer.clear();
}

void stop_on_problem(SplitterState& state, ErrorScreen screen, long long line, std::string_view format,
                     std::string_view cause) {
  const LineSource& source = state.source;
  // Outside a capture, as for a shifted CompuChef header, the current line serves as the first
  // line.
  const RecipeProblem problem{
      .screen = screen,
      .file = source.file_name(),
      .line = line,
      .format = format,
      .cause = cause,
      .first_line = source.capturing() ? source.capture_first_line_text() : std::string_view(state.current_line),
      .last_line_read = source.line_number(),
  };
  state.problems.handle(problem);
  throw RecipeSkipped{};
}

}  // namespace chow
