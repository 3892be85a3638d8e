#pragma once
// Running a built program as a child process, the way a script runs it.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace chow::testing {

/// What a child process printed on its standard output and its standard
/// error, and how it ended: its exit status, or -1 when it was killed by a
/// signal or ran too long.
struct ProcessResult {
  std::string output;
  std::string errors;
  int status = -1;
  bool timed_out = false;
};

/// Runs `command` (its first word looked up on PATH like a shell does) with
/// `input` as the whole of its standard input, so that standard input and
/// standard output are pipes, not a terminal. It runs in `folder`, or in the
/// test's own folder when that is empty; its standard error is a pipe too.
/// A child still running after `limit` is killed, so a hang fails the test
/// instead of stalling it.
ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& folder = {}, std::string_view input = {},
                          std::chrono::seconds limit = std::chrono::seconds(60));

/// A child left running by start_process: its process id and the reading end
/// of the pipe that is its standard output, which the test closes.
struct StartedProcess {
  pid_t id = -1;
  int output = -1;
};

/// Starts `command` (looked up like run_process does) in `folder` with the
/// file descriptor `input`, a terminal say, as its standard input and a pipe
/// as its standard output, and returns at once: the test drives it and waits
/// for it itself.
StartedProcess start_process(const std::vector<std::string>& command,
                             const std::filesystem::path& folder, int input);

/// Starts `command` in `folder` with `terminal` (a pseudo-terminal's slave
/// end) as its standard input, output and error, as a shell in a terminal
/// window starts it, and returns its process id at once.
pid_t start_process_on_terminal(const std::vector<std::string>& command,
                                const std::filesystem::path& folder, int terminal);

bool contains(std::string_view text, std::string_view part);

}  // namespace chow::testing
