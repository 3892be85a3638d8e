#include "splitter/split_input.h"

#include <utility>

#include "splitter/board_and_files.h"
#include "splitter/line_source.h"
#include "splitter/recognition.h"
#include "splitter/splitter_state.h"
#include "splitter/startup.h"

namespace chow {

namespace {

// A check draws no board and writes no file: it counts the recipes.
class RecipeTally final : public PhaseOutput {
 public:
  RecipeTally() : PhaseOutput(nullptr, nullptr) {}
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

// An input must not be emptied by creating a file of the run over it: an
// intermediate file, an export file the conversions create anew (as when a
// previous run's output is fed back) or the problem handler's own file. So
// every input is held against them before the first file is created, by
// identity and without opening it: an input may be a pipe, which is read
// once, and a folder of many inputs is not held open all at once.
void refuse_inputs_as_files_of_the_run(FileSystem& files, const std::vector<std::string>& names,
                                       std::string_view handlers_file) {
  std::vector<std::string_view> created(kIntermediateFileNames.begin(), kIntermediateFileNames.end());
  for (const ExportFile& file : kExportFiles) {
    if (file.opening == ExportFileOpening::kCreatedAnew) created.push_back(file.name);
  }
  if (!handlers_file.empty()) created.push_back(handlers_file);
  for (const std::string& input : names) {
    for (std::string_view name : created) {
      if (files.same_file(input, name)) throw FileError("File already open", "create " + std::string(name));
    }
  }
}

}  // namespace

// The two phases share nothing in memory: everything of this phase goes
// with this scope, and the conversions learn everything from the
// intermediate files.
void split_input(Program& program, const std::vector<std::string>& input_names, ProblemHandler& problems) {
  FileSystem& files = program.files();
  std::vector<std::string> names = input_names;
  if (names.empty()) {
    names.push_back(start_up(program.console(), files));
  } else {
    start_up(program.console(), files, names.front());
  }
  const Rereading rereading = problems.goes_on() ? Rereading::kAfterAGivenUpCapture : Rereading::kNever;
  // The first input is opened before anything else, so that a missing one is
  // reported before any file is touched.
  LineSource source(files, names, rereading);
  refuse_inputs_as_files_of_the_run(files, names, problems.file_it_creates());
  problems.inputs_accepted(files);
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
