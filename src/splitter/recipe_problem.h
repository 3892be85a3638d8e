#pragma once
// What the first phase does with a recipe it cannot capture is decided in
// one place: it reports the problem to a handler. A run's handler shows the
// error screen and ends the run; a check's lists the problem and lets the
// first phase go on behind the recipe's first line.

#include <string_view>

#include "splitter/error_screens.h"

namespace chow {

/// A recipe that would stop a run: where it is, the screen a run shows for
/// it, and in words what is wrong.
struct RecipeProblem {
  ErrorScreen screen;
  /// The input file as it was named, and the line a run's screen names in it.
  std::string_view file;
  long long line;
  /// How the format is named in a listing: "OTHER", "Meal-Master", ...
  std::string_view format;
  std::string_view cause;
};

class ProblemHandler {
 public:
  virtual ~ProblemHandler() = default;
  /// Takes the problem. A handler that returns has the recipe given up: the
  /// lines its capture read behind its first line are examined again.
  virtual void handle(const RecipeProblem& problem) = 0;
  /// Whether handle returns, so that the lines of each capture must be kept.
  virtual bool goes_on() const = 0;
};

}  // namespace chow
