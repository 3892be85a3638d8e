#include "splitter/split_input.h"

#include "splitter/board_and_files.h"
#include "splitter/line_source.h"
#include "splitter/recognition.h"
#include "splitter/splitter_state.h"
#include "splitter/startup.h"

namespace chow {

namespace {

// A run stops at its first problem, on the format's error screen.
class ErrorScreenOnProblem final : public ProblemHandler {
 public:
  explicit ErrorScreenOnProblem(Program& program) : program_(program) {}
  void handle(const RecipeProblem& problem) override { show_error_screen(program_, problem.screen, problem.line); }
  bool goes_on() const override { return false; }

 private:
  Program& program_;
};

// A check draws no board and writes no file: it counts the recipes.
class RecipeTally final : public PhaseOutput {
 public:
  void count_line(long long) override {}
  void set_capture_colour(int) override {}
  void take_recipe(IntermediateFile, BoardGroup group, std::string_view) override {
    ++counts_[static_cast<std::size_t>(group)].count;
  }
  const RecipeCounts& counts() const { return counts_; }

 private:
  RecipeCounts counts_ = labelled_counts();

  static RecipeCounts labelled_counts() {
    RecipeCounts counts;
    for (int index = 0; index < kBoardGroupCount; ++index) {
      counts[static_cast<std::size_t>(index)] = {board_label(static_cast<BoardGroup>(index)), 0};
    }
    return counts;
  }
};

}  // namespace

// The two phases share nothing in memory: everything of this phase goes
// with this scope, and the conversions learn everything from the
// intermediate files.
void split_input(Program& program, const std::optional<std::string>& input_name) {
  FileSystem& files = program.files();
  const std::string name = start_up(program.console(), files, input_name);
  ErrorScreenOnProblem problems(program);
  LineSource source(files, {name}, Rereading::kNever);
  BoardAndFiles output(program);
  SplitterState state(source, output, problems, read_options(files));
  run_recognition_loop(state);
  output.end_of_input(source.lines_read());
}

RecipeCounts check_input(FileSystem& files, const std::string& name, ProblemHandler& problems) {
  LineSource source(files, {name}, Rereading::kAfterAGivenUpCapture);
  RecipeTally tally;
  SplitterState state(source, tally, problems, CasingFlags{});
  run_recognition_loop(state);
  return tally.counts();
}

}  // namespace chow
