#include "chow43/keep_going.h"

#include <algorithm>
#include <string>

namespace chow {

void SetAsideInRejects::handle(const RecipeProblem& problem) {
  // Held by the program, so that the first phase's closing flushes it and
  // reports a full disk like any other file.
  if (rejects_ == nullptr) rejects_ = &program_.keep_open(program_.files().create(kRejectsFile));
  rejects_->write_line(":: chow43: " + problem_place(problem) + ": " + problem_words(problem));
  rejects_->write_line(problem.first_line);
  // A broken recipe that starts inside another's stretch carries it on to
  // its own problem's line.
  last_line_of_stretch_ =
      follows_lines_ ? std::max(last_line_of_stretch_, problem.last_line_read) : problem.last_line_read;
  follows_lines_ = true;
  report_.messages.push_back("chow43: " + problem_message(problem));
  ++report_.recipes_set_aside;
}

void SetAsideInRejects::report_count() {
  const long long count = report_.recipes_set_aside;
  if (count == 0) return;
  report_.messages.push_back("chow43: " + std::to_string(count) + (count == 1 ? " recipe" : " recipes") +
                             " set aside in " + std::string(kRejectsFile));
}

}  // namespace chow
