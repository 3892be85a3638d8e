#include "splitter/recipe_problem.h"

namespace chow {

std::string problem_message(const RecipeProblem& problem) {
  std::string message(problem.file);
  message.append(":").append(std::to_string(problem.line)).append(": error: ");
  message.append(problem.format).append(" recipe: ").append(problem.cause);
  return message;
}

}  // namespace chow
