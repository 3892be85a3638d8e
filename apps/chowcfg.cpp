// Wiring only: the command line, then the option written at once or the host
// platform and the program, and the exit status.
#include <iostream>

#include "config/arguments.h"
#include "config/configuration.h"
#include "console/program.h"
#include "host/host.h"

int main(int argc, char** argv) {
  const chow::ChowcfgCommand command = chow::parse_chowcfg_arguments(chow::arguments_of(argc, argv));
  if (const auto status = chow::answer_without_running(command.line, chow::kChowcfgUsage, std::cout, std::cerr)) {
    return *status;
  }
  if (command.option) {
    auto files = chow::make_directory_file_system(".");
    return chow::write_casing_option(*files, *command.option, std::cerr);
  }
  auto host = chow::open_host_platform("chowcfg");
  chow::Console console(host->screen, host->keyboard(), host->speaker(), host->display());
  chow::Program program(chow::kChowcfgName, chow::kChowcfgFatalStatus, console, host->files());
  return program.run(chow::run_configuration);
}
