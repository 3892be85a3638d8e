/*
 * POSIX helpers that run a program as a child process. run_process connects three pipes, writes
 * the input and gathers standard output and standard error through poll until the child closes
 * both or the time limit passes. On timeout it kills the child, and it always reaps the child for
 * its exit status. start_process leaves the caller to read the child's output and to reap it.
 * start_process_on_terminal puts one descriptor on all three standard streams. Every child goes
 * through become, which exits with 127 if redirection, chdir or execvp fails.
 */
#include "support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace chow::testing {

namespace {

using Clock = std::chrono::steady_clock;

/// Lets writes into a pipe whose reader has gone fail with EPIPE instead of
/// ending the test: a program may stop reading its input long before its end.
class BrokenPipeIgnored {
 public:
  // The previous disposition is saved and restored by the destructor, so SIGPIPE is ignored only
  // while run_process runs.
  BrokenPipeIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~BrokenPipeIgnored() { ::sigaction(SIGPIPE, &previous_, nullptr); }
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

// -1 marks an end that is closed or was never opened.
struct Pipe {
  int read_end = -1;
  int write_end = -1;
};

Pipe open_pipe() {
  int ends[2];
  // Close-on-exec means the child drops every pipe end it was not given as a standard stream.
  // Without it, the child would hold the write end of its own input pipe, and its reads would
  // never see end of file.
  if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("cannot create a pipe");
  return {ends[0], ends[1]};
}

// Safe to call more than once: the descriptor is reset to -1 after closing.
void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

/// Runs in the forked child: only calls that are safe between fork and exec.
/// A negative `errors` keeps the test's standard error.
[[noreturn]] void become(const std::vector<char*>& arguments, const char* folder, int input,
                         int output, int errors = -1) {
  // dup2 clears close-on-exec on the copies, so only these survive exec.
  if (::dup2(input, STDIN_FILENO) < 0 || ::dup2(output, STDOUT_FILENO) < 0) ::_exit(127);
  if (errors >= 0 && ::dup2(errors, STDERR_FILENO) < 0) ::_exit(127);
  // The child changes folder before exec so the program runs there. nullptr keeps the test's
  // folder.
  if (folder != nullptr && ::chdir(folder) != 0) ::_exit(127);
  ::execvp(arguments[0], arguments.data());
  ::_exit(127);
}

// The pointers refer into command's strings, so command must outlive the list. execvp needs the
// list to end in nullptr.
std::vector<char*> argument_list(const std::vector<std::string>& command) {
  if (command.empty()) throw std::invalid_argument("a child process needs a command");
  std::vector<char*> arguments;
  for (const std::string& word : command) arguments.push_back(const_cast<char*>(word.c_str()));
  arguments.push_back(nullptr);
  return arguments;
}

int milliseconds_until(Clock::time_point deadline) {
  // A passed deadline gives 0 rather than a negative wait, which poll would treat as waiting
  // forever.
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

/// Appends what the pipe holds; closes it at its end.
void collect(int& from_child, std::string& collected) {
  char buffer[4096];
  // A read of 0 is end of file and closes the descriptor. An interrupted read leaves it open for
  // the next poll. Any other error also closes it.
  const ssize_t count = ::read(from_child, buffer, sizeof buffer);
  if (count > 0) collected.append(buffer, static_cast<std::size_t>(count));
  if (count == 0 || (count < 0 && errno != EINTR)) close_fd(from_child);
}

/// Feeds the input and collects the output and the errors until the child
/// closes both; false if the deadline comes first.
bool exchange(int& to_child, int& from_child, int& errors_from_child, std::string_view input,
              ProcessResult& result, Clock::time_point deadline) {
  // Bytes of input already written. Partial writes resume from here.
  std::size_t written = 0;
  // Empty input is closed at once, so the child reads end of file straight away.
  if (input.empty()) close_fd(to_child);
  // The loop ends once both output descriptors are closed, even if input remains unwritten. The
  // caller then closes the input end.
  while (from_child >= 0 || errors_from_child >= 0) {
    // A closed descriptor (-1) is passed over by poll.
    pollfd watched[3] = {{from_child, POLLIN, 0}, {errors_from_child, POLLIN, 0}, {to_child, POLLOUT, 0}};
    const int ready = ::poll(watched, 3, milliseconds_until(deadline));
    if (ready < 0 && errno == EINTR) continue;
    // 0 means the deadline passed with nothing ready.
    if (ready <= 0) return false;
    if (from_child >= 0 && watched[0].revents != 0) collect(from_child, result.output);
    if (errors_from_child >= 0 && watched[1].revents != 0) collect(errors_from_child, result.errors);
    if (to_child >= 0 && watched[2].revents != 0) {
      // The write end is non-blocking, so a full pipe returns a partial count or EAGAIN instead of
      // stalling output collection. With SIGPIPE ignored, a child that stopped reading gives
      // EPIPE, which closes the end.
      const ssize_t count = ::write(to_child, input.data() + written, input.size() - written);
      if (count > 0) written += static_cast<std::size_t>(count);
      if (written == input.size() || (count < 0 && errno != EINTR && errno != EAGAIN)) {
        close_fd(to_child);
      }
    }
  }
  return true;
}

// Retries waitpid when a signal interrupts it. Returns -1 if waitpid fails or if the child did not
// exit normally, for example when killed.
int wait_for_status(pid_t child) {
  int wait_status = 0;
  while (::waitpid(child, &wait_status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
}

}  // namespace

ProcessResult run_process(const std::vector<std::string>& command,
                          const std::filesystem::path& folder, std::string_view input,
                          std::chrono::seconds limit) {
  const std::vector<char*> arguments = argument_list(command);
  const std::string folder_name = folder.string();

  // Installed before any write, so a child that exits early cannot end the test with SIGPIPE.
  const BrokenPipeIgnored broken_pipe_ignored;
  Pipe input_pipe = open_pipe();
  Pipe output_pipe = open_pipe();
  Pipe errors_pipe = open_pipe();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    become(arguments, folder_name.empty() ? nullptr : folder_name.c_str(), input_pipe.read_end,
           output_pipe.write_end, errors_pipe.write_end);
  }
  // The parent drops the child's ends so the output pipes reach end of file when the child exits.
  // The input's write end is then made non-blocking for exchange.
  close_fd(input_pipe.read_end);
  close_fd(output_pipe.write_end);
  close_fd(errors_pipe.write_end);
  ::fcntl(input_pipe.write_end, F_SETFL, O_NONBLOCK);

  ProcessResult result;
  const bool finished = exchange(input_pipe.write_end, output_pipe.read_end, errors_pipe.read_end,
                                 input, result, Clock::now() + limit);
  close_fd(input_pipe.write_end);
  close_fd(output_pipe.read_end);
  close_fd(errors_pipe.read_end);
  // The child is killed and then still reaped by wait_for_status. The reported status is -1 and
  // timed_out is set.
  if (!finished) {
    ::kill(child, SIGKILL);
    result.timed_out = true;
  }
  const int status = wait_for_status(child);
  result.status = finished ? status : -1;
  return result;
}

// input belongs to the caller and is not closed here. The caller gets the pid and the output's
// read end, and must close that end and reap the child.
StartedProcess start_process(const std::vector<std::string>& command,
                             const std::filesystem::path& folder, int input) {
  const std::vector<char*> arguments = argument_list(command);
  const std::string folder_name = folder.string();
  Pipe output_pipe = open_pipe();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  if (child == 0) {
    become(arguments, folder_name.empty() ? nullptr : folder_name.c_str(), input, output_pipe.write_end);
  }
  close_fd(output_pipe.write_end);
  return {child, output_pipe.read_end};
}

pid_t start_process_on_terminal(const std::vector<std::string>& command,
                                const std::filesystem::path& folder, int terminal) {
  const std::vector<char*> arguments = argument_list(command);
  const std::string folder_name = folder.string();
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot fork");
  // The same descriptor becomes standard input, output and error.
  if (child == 0) become(arguments, folder_name.empty() ? nullptr : folder_name.c_str(), terminal, terminal, terminal);
  return child;
}

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace chow::testing
