#include "chow43/chow43.h"

#include "chow43/keep_going.h"
#include "chow43/run_sequence.h"
#include "splitter/split_input.h"

namespace chow {

namespace {

// A run stops at its first problem, on the format's error screen. With
// several inputs the screen's line number alone does not say which file to
// open, so the problem is named again once the program has ended.
class ErrorScreenOnProblem final : public ProblemHandler {
 public:
  ErrorScreenOnProblem(Program& program, bool names_the_file, RunReport& report)
      : program_(program), names_the_file_(names_the_file), report_(report) {}
  void handle(const RecipeProblem& problem) override {
    if (names_the_file_) report_.messages.push_back("chow43: " + problem_message(problem));
    show_error_screen(program_, problem.screen, problem.line);
  }
  bool goes_on() const override { return false; }

 private:
  Program& program_;
  bool names_the_file_;
  RunReport& report_;
};

}  // namespace

void run_chow43_with(Program& program, const RunRequest& request, RunReport& report) {
  if (request.keep_going) {
    SetAsideInRejects problems(program, report);
    split_input(program, request.inputs, problems);
    problems.report_count();
  } else {
    ErrorScreenOnProblem problems(program, request.inputs.size() > 1, report);
    split_input(program, request.inputs, problems);
  }
  run_conversions(program);
}

void run_chow43(Program& program) {
  RunReport report;
  run_chow43_with(program, RunRequest{}, report);
}

void run_chow43_on(Program& program, const std::string& input_name) {
  RunReport report;
  run_chow43_with(program, RunRequest{{input_name}, false}, report);
}

int finish_chow43(int status, const RunReport& report, std::ostream& err) {
  for (const std::string& message : report.messages) err << message << '\n';
  if (status == 0 && report.recipes_set_aside > 0) return 1;
  return status;
}

}  // namespace chow
