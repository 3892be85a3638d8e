#include "chow43/check.h"

#include <memory>

#include "console/console.h"
#include "console/program.h"
#include "platform/display.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/speaker.h"
#include "splitter/split_input.h"

namespace chow {

namespace {

// A check draws nothing and waits for nothing: the first phase runs over an
// off-screen console.
class NoKeyboard final : public Keyboard {
 public:
  std::string read_key() override { return "\r"; }
  void wait_for_input() override {}
  void discard_waiting_keys() override {}
};

// Each problem on a line of its own, in the form editors jump to.
class ListedProblems final : public ProblemList {
 public:
  ListedProblems(std::string_view file, std::ostream& out) : file_(file), out_(out) {}
  void add(const RecipeProblem& problem) override {
    out_ << file_ << ':' << problem.line << ": error: " << problem.format << " recipe: " << problem.cause << '\n';
    ++count_;
  }
  long long count() const { return count_; }

 private:
  std::string_view file_;
  std::ostream& out_;
  long long count_ = 0;
};

void print_summary(const std::string& name, const RecipeCounts& counts, long long problems, std::ostream& out) {
  long long total = 0;
  for (const auto& group : counts) total += group.count;
  out << name << ": " << total << (total == 1 ? " recipe" : " recipes") << " (";
  for (std::size_t index = 0; index < counts.size(); ++index) {
    out << (index == 0 ? "" : ", ") << counts[index].label << ' ' << counts[index].count;
  }
  out << "), " << problems << (problems == 1 ? " problem" : " problems") << '\n';
}

}  // namespace

int run_check(FileSystem& files, const std::vector<std::string>& names, std::ostream& out, std::ostream& err) {
  TextScreen screen;
  NoKeyboard keyboard;
  SilentSpeaker speaker;
  Display display;
  Console console(screen, keyboard, speaker, display);
  Program program("CHOW43", 255, console, files);
  int status = 0;
  for (const std::string& name : names) {
    ListedProblems problems(name, out);
    try {
      const RecipeCounts counts = check_input(program, name, problems);
      print_summary(name, counts, problems.count(), out);
      if (problems.count() > 0 && status == 0) status = 1;
    } catch (const FileError& failure) {
      err << "chow43: " << name << ": " << failure.text() << '\n';
      status = 2;
    }
    files.close_all();
  }
  return status;
}

}  // namespace chow
