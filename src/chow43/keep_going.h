#pragma once
// chow43 --keep-going: a broken recipe is set aside in REJECTS, with every
// line of it that no other recipe took, and the run goes on.

#include <string_view>

#include "chow43/chow43.h"
#include "console/program.h"
#include "splitter/recipe_problem.h"

namespace chow {

inline constexpr std::string_view kRejectsFile = "REJECTS";

/// For each broken recipe, REJECTS receives a line ":: chow43: FILE:LINE:
/// <format> recipe: <cause>" (a line the recognition loop passes over, so
/// that the file can be run again as it is), then its first line and every
/// following line that no recipe captured, up to the first line behind the
/// problem's line that starts a recipe, or to the end of its file. The
/// report receives one message per recipe.
class SetAsideInRejects final : public ProblemHandler {
 public:
  SetAsideInRejects(Program& program, RunReport& report) : program_(program), report_(report) {}

  void handle(const RecipeProblem& problem) override;
  bool goes_on() const override { return true; }
  std::string_view file_it_creates() const override { return kRejectsFile; }
  /// A REJECTS left by an earlier run would mislead: it goes before the
  /// first line is read, and a run that sets something aside creates it anew.
  void inputs_accepted(FileSystem& files) override { files.remove(kRejectsFile); }

  void pass_over(std::string_view line) override { rejects_->write_line(line); }
  void recipe_written(long long first_line) override {
    if (first_line > last_line_of_stretch_) follows_lines_ = false;
  }
  void file_ended() override { follows_lines_ = false; }

  /// The last message: how many recipes are in REJECTS, if any.
  void report_count();

 private:
  Program& program_;
  RunReport& report_;
  TextWriter* rejects_ = nullptr;
  long long last_line_of_stretch_ = 0;
};

}  // namespace chow
