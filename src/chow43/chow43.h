#pragma once
// CHOW43: the first phase, which splits the input into the intermediate
// files, then the run sequence of the second, which converts them.

#include <ostream>
#include <string>
#include <vector>

#include "console/program.h"

namespace chow {

inline constexpr const char* kChow43Name = "CHOW43";
inline constexpr int kChow43FatalStatus = 255;

struct RunRequest {
  /// Read one after the other as one run; none: the prompt asks for one.
  std::vector<std::string> inputs;
  /// Set broken recipes aside in REJECTS instead of stopping on them.
  bool keep_going = false;
};

/// What a run has to say once the program has ended and the terminal is
/// the shell's again: one line per message, on standard error.
struct RunReport {
  std::vector<std::string> messages;
  long long recipes_set_aside = 0;
};

/// The whole program; ends through Program::end (never returns normally).
void run_chow43_with(Program& program, const RunRequest& request, RunReport& report);
/// At the prompt, as a run without a file named.
void run_chow43(Program& program);
/// With the input file named on the command line: the listing and the
/// prompt are left out, and the name is used as it is spelled.
void run_chow43_on(Program& program, const std::string& input_name);

/// Writes the report's messages on `err` and returns the exit status: the
/// program's, but 1 instead of 0 when recipes were set aside.
int finish_chow43(int status, const RunReport& report, std::ostream& err);

}  // namespace chow
