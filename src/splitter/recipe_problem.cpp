/*
 * Builds a recipe problem's text: its place as FILE:LINE, its words as format and cause, and both
 * joined as one error message.
 */
#include "splitter/recipe_problem.h"

namespace chow {

std::string problem_place(const RecipeProblem& problem) {
  return std::string(problem.file).append(":").append(std::to_string(problem.line));
}

std::string problem_words(const RecipeProblem& problem) {
  return std::string(problem.format).append(" recipe: ").append(problem.cause);
}

std::string problem_message(const RecipeProblem& problem) {
  return problem_place(problem) + ": error: " + problem_words(problem);
}

}  // namespace chow
