// Wiring only: the host platform, the program, its exit status.
#include "config/configuration.h"
#include "console/program.h"
#include "platform/host.h"

int main() {
  auto host = chow::open_host_platform("chowcfg");
  chow::Console console(host->screen, host->keyboard(), host->speaker(), host->display());
  chow::Program program(chow::kChowcfgName, chow::kChowcfgFatalStatus, console, host->files());
  return program.run(chow::run_configuration);
}
