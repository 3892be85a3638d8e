/*
 * Runs the check mode. Each named file goes through check_input with a handler that prints each
 * problem on its own line and counts them, then a summary of recipe counts and problems is printed
 * for that file. A file that cannot be read sets status 2 and keeps it for the rest of the run.
 * Files are closed after each name, whether or not it could be read.
 */
#include "chow43/check.h"

#include "splitter/split_input.h"

namespace chow {

namespace {

// Each problem on a line of its own, in the form editors jump to.
class ListedProblems final : public ProblemHandler {
 public:
  explicit ListedProblems(std::ostream& out) : out_(out) {}
  void handle(const RecipeProblem& problem) override {
    out_ << problem_message(problem) << '\n';
    ++count_;
  }
  // Returning true lets checking continue past each problem, so all of a file's problems are
  // listed.
  bool goes_on() const override { return true; }
  long long count() const { return count_; }

 private:
  std::ostream& out_;
  long long count_ = 0;
};

// For example, counts {A 2, B 1} with no problems print "name: 3 recipes (A 2, B 1), 0 problems".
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
  int status = 0;
  for (const std::string& name : names) {
    ListedProblems problems(out);
    try {
      const RecipeCounts counts = check_input(files, name, problems);
      print_summary(name, counts, problems.count(), out);
      // Raises the status only from 0, so a 2 from an earlier unreadable file stays.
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
