// Wiring only: the host platform, the program, its exit status.
#include "console/program.h"
#include "platform/host.h"
#include "chow43/chow43.h"

int main() {
  auto host = chow::open_host_platform("chow43");
  chow::Console console(host->screen, host->keyboard(), host->speaker(), host->display());
  chow::Program program(chow::kChow43Name, chow::kChow43FatalStatus, console, host->files());
  return program.run(chow::run_chow43);
}
