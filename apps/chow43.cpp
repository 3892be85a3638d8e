// Wiring only: the command line, then the check or the host platform and the
// program, and the exit status.
#include <iostream>

#include "chow43/arguments.h"
#include "chow43/check.h"
#include "chow43/chow43.h"
#include "console/program.h"
#include "host/host.h"

int main(int argc, char** argv) {
  const chow::CommandLine command = chow::parse_chow43_arguments(chow::arguments_of(argc, argv));
  if (const auto status = chow::answer_without_running(command, chow::kChow43Usage, std::cout, std::cerr)) {
    return *status;
  }
  if (command.has(chow::kCheckOption)) {
    auto files = chow::make_directory_file_system(".");
    return chow::run_check(*files, command.operands, std::cout, std::cerr);
  }
  auto host = chow::open_host_platform("chow43");
  chow::Console console(host->screen, host->keyboard(), host->speaker(), host->display());
  chow::Program program(chow::kChow43Name, chow::kChow43FatalStatus, console, host->files());
  const chow::RunRequest request{command.operands, chow::keeps_going(command)};
  chow::RunReport report;
  const int status = program.run([&](chow::Program& run) { chow::run_chow43_with(run, request, report); });
  // Behind the last screen, once the terminal is the shell's again.
  host.reset();
  return chow::finish_chow43(status, report, std::cerr);
}
