#pragma once
// What the first phase does with a recipe it cannot capture is decided in
// one place: it reports the problem to a handler. A run's handler shows the
// error screen and ends the run; a check's lists the problem, and a
// keep-going run's sets the recipe aside; after either, the first phase goes
// on behind the recipe's first line.

#include <string>
#include <string_view>

#include "files/files.h"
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
  /// The recipe's first line as it was read, and the number of the last
  /// line its capture read (the line that did not fit, the refused line, the
  /// file's last line; the first line itself for a problem outside a capture).
  std::string_view first_line;
  long long last_line_read = 0;
};

/// "FILE:LINE", where the problem is.
std::string problem_place(const RecipeProblem& problem);
/// "<format> recipe: <cause>", what the problem is.
std::string problem_words(const RecipeProblem& problem);
/// "FILE:LINE: error: <format> recipe: <cause>", as compilers and editors
/// name a problem.
std::string problem_message(const RecipeProblem& problem);

class ProblemHandler {
 public:
  virtual ~ProblemHandler() = default;
  /// Takes the problem. A handler that returns has the recipe given up: the
  /// lines its capture read behind its first line are examined again.
  virtual void handle(const RecipeProblem& problem) = 0;
  /// Whether handle returns, so that the lines of each capture must be kept.
  virtual bool goes_on() const = 0;
  /// A file the handler creates, to be refused as an input; empty if none.
  virtual std::string_view file_it_creates() const { return {}; }
  /// Once every input has passed the guards, before any file is created.
  virtual void inputs_accepted(FileSystem& /*files*/) {}

  /// While true, the recognition loop tells the handler what becomes of the
  /// lines behind a problem: the lines it passes over (no recipe starts
  /// there, and no recipe had captured them), the first line of each recipe
  /// written, and the end of each file.
  bool follows_lines() const { return follows_lines_; }
  virtual void pass_over(std::string_view /*line*/) {}
  virtual void recipe_written(long long /*first_line*/) {}
  virtual void file_ended() {}

 protected:
  bool follows_lines_ = false;
};

}  // namespace chow
