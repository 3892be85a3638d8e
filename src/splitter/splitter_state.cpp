#include "splitter/splitter_state.h"

namespace chow {

void RecipeBuffer::store(std::string_view line) {
  const auto index = static_cast<std::size_t>(count_ - 1);
  if (lines_.size() <= index) lines_.resize(index + 1);
  lines_[index].assign(line);
}

void RecipeBuffer::add(std::string_view line) {
  open_position();
  store(line);
}

void write_recipe(RecipeBuffer& buffer, TextWriter& file) {
  for (int position = 1; position <= buffer.count(); ++position) file.write_line(buffer.at(position));
  buffer.clear();
}

void stop_on_problem(SplitterState& state, const RecipeProblem& problem) {
  if (state.problems == nullptr) show_error_screen(state.program, problem.screen, problem.line);
  state.problems->add(problem);
  throw RecipeSkipped{};
}

SplitterState::SplitterState(Program& program)
    : program(program), console(program.console()), board(program.console()) {}

}  // namespace chow
