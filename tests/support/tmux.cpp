#include "support/tmux.h"

#include <sstream>
#include <thread>

#include "support/process.h"

namespace chow::testing {

namespace {

using Clock = std::chrono::steady_clock;

const char kSession[] = "e2e";

// Run by the window's shell with the reports folder and the command as its
// arguments: the command, then its exit status and the terminal's modes left
// in files (written under a temporary name and moved, so a poll never reads
// half a file). The sleep keeps the window, and with it the program's last
// screen, until the server is killed. The trap keeps the shell alive through
// a Ctrl-C meant for the program, which still gets the signal at its default
// (a trap's command is not inherited).
const char kWindowScript[] =
    "reports=$1; shift; trap : INT QUIT; \"$@\"; code=$?; "
    "stty -a > \"$reports/modes.part\"; mv \"$reports/modes.part\" \"$reports/modes\"; "
    "echo \"$code\" > \"$reports/status.part\"; mv \"$reports/status.part\" \"$reports/status\"; "
    "exec sleep 600";

std::string without_line_end(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

void pause_between_polls() { std::this_thread::sleep_for(std::chrono::milliseconds(50)); }

}  // namespace

bool TmuxTerminal::available() { return run_process({"tmux", "-V"}).status == 0; }

TmuxTerminal::TmuxTerminal(const std::filesystem::path& program,
                           const std::filesystem::path& folder)
    : TmuxTerminal(std::vector<std::string>{program.string()}, folder) {}

TmuxTerminal::TmuxTerminal(const std::vector<std::string>& command,
                           const std::filesystem::path& folder, int columns, int rows)
    : socket_((reports_ / "tmux.socket").string()) {
  std::vector<std::string> start = {"tmux", "-f", "/dev/null", "-S", socket_, "new-session", "-d",
                                    "-s", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows),
                                    "-c", folder.string(), "/bin/sh", "-c", kWindowScript, "sh",
                                    reports_.path().string()};
  start.insert(start.end(), command.begin(), command.end());
  started_ = run_process(start).status == 0;
}

TmuxTerminal::~TmuxTerminal() { run_tmux({"kill-server"}); }

std::string TmuxTerminal::run_tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> command = {"tmux", "-f", "/dev/null", "-S", socket_};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return run_process(command).output;
}

void TmuxTerminal::type(const std::string& text) const {
  run_tmux({"send-keys", "-t", kSession, "-l", text});
}

void TmuxTerminal::press(const std::string& key) const {
  run_tmux({"send-keys", "-t", kSession, key});
}

void TmuxTerminal::resize(int columns, int rows) const {
  run_tmux({"resize-window", "-t", kSession, "-x", std::to_string(columns), "-y", std::to_string(rows)});
}

std::string TmuxTerminal::pane() const { return run_tmux({"capture-pane", "-p", "-t", kSession}); }

std::string TmuxTerminal::cursor() const {
  return without_line_end(
      run_tmux({"display-message", "-p", "-t", kSession, "#{cursor_y},#{cursor_x}"}));
}

bool TmuxTerminal::cursor_shown() const {
  return without_line_end(run_tmux({"display-message", "-p", "-t", kSession, "#{cursor_flag}"})) ==
         "1";
}

bool TmuxTerminal::wait_until(const std::function<bool(const std::string& pane)>& ready,
                              std::chrono::seconds deadline) const {
  const auto give_up = Clock::now() + deadline;
  while (!ready(pane())) {
    if (Clock::now() > give_up) return false;
    pause_between_polls();
  }
  return true;
}

bool TmuxTerminal::wait_for_text(const std::string& text) const {
  return wait_until([&](const std::string& shown) { return contains(shown, text); });
}

std::optional<int> TmuxTerminal::wait_for_exit(std::chrono::seconds deadline) const {
  const auto give_up = Clock::now() + deadline;
  const auto status_file = reports_ / "status";
  while (!std::filesystem::exists(status_file)) {
    if (Clock::now() > give_up) return std::nullopt;
    pause_between_polls();
  }
  return std::stoi(read_bytes(status_file));
}

std::string TmuxTerminal::modes_after_exit() const {
  const auto modes_file = reports_ / "modes";
  return std::filesystem::exists(modes_file) ? read_bytes(modes_file) : std::string();
}

bool line_mode_with_echo(const std::string& stty_output) {
  std::string words = stty_output;
  for (char& c : words) {
    if (c == ';') c = ' ';
  }
  std::istringstream stream(words);
  bool line_mode = false;
  bool echo = false;
  for (std::string word; stream >> word;) {
    line_mode = line_mode || word == "icanon";
    echo = echo || word == "echo";
  }
  return line_mode && echo;
}

}  // namespace chow::testing
