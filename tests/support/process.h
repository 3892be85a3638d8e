#pragma once
// Running a built program as a child process, the way a script runs it.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace chow::testing {

/// What a child process printed on its standard output, and how it ended:
/// its exit status, or -1 when it was killed by a signal or ran too long.
struct ProcessResult {
  std::string output;
  int status = -1;
  bool timed_out = false;
};

/// Runs `command` (its first word looked up on PATH like a shell does) with
/// `input` as the whole of its standard input, so that standard input and
/// standard output are pipes, not a terminal. It runs in `folder`, or in the
/// test's own folder when that is empty; its standard error stays the test's.
/// A child still running after `limit` is killed, so a hang fails the test
/// instead of stalling it.
ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& folder = {}, std::string_view input = {},
                          std::chrono::seconds limit = std::chrono::seconds(60));

bool contains(std::string_view text, std::string_view part);

}  // namespace chow::testing
