// Runs a command and reports its wall time and peak resident memory.
//
//   measure_run REPORT_FILE COMMAND [ARGUMENT...]
//
// Writes "SECONDS PEAK_KIB" to REPORT_FILE and ends with the command's exit
// status (128 + the signal when it was killed). The measuring is done here,
// not in the driver, because a child's peak memory starts from the size of
// the process it was forked from: a child of the Python driver reports the
// interpreter's 14 MiB however small it is itself.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

namespace {

double now_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s REPORT_FILE COMMAND [ARGUMENT...]\n", argv[0]);
    return 2;
  }
  const double start = now_seconds();
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fork");
    return 2;
  }
  if (child == 0) {
    execvp(argv[2], argv + 2);
    std::perror(argv[2]);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) {
      std::perror("wait4");
      return 2;
    }
  }
  const double elapsed = now_seconds() - start;
  std::FILE* report = std::fopen(argv[1], "w");
  if (!report || std::fprintf(report, "%.6f %ld\n", elapsed, usage.ru_maxrss) < 0 ||
      std::fclose(report) != 0) {
    std::perror(argv[1]);
    return 2;
  }
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}
