#pragma once
// A real terminal for end-to-end tests: a private tmux server whose one
// 80x25 window runs a program, driven by keys and read back by captures.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_machine.h"

namespace chow::testing {

class TmuxTerminal {
 public:
  /// True when a tmux client can be run; tests skip themselves otherwise.
  static bool available();

  /// Starts `program` in `folder` in an 80x25 window of its own server (its
  /// own socket in a temporary folder, no user configuration), so a user's
  /// tmux is never touched and nothing is left behind.
  TmuxTerminal(const std::filesystem::path& program, const std::filesystem::path& folder);
  /// The same for a command line (a program and its arguments, or `env` and
  /// the settings to run it with) in a window of `columns` x `rows`.
  TmuxTerminal(const std::vector<std::string>& command, const std::filesystem::path& folder,
               int columns = 80, int rows = 25);
  /// Kills the server, however the test ends.
  ~TmuxTerminal();
  TmuxTerminal(const TmuxTerminal&) = delete;
  TmuxTerminal& operator=(const TmuxTerminal&) = delete;

  bool started() const { return started_; }

  /// Types the text as it stands, one key per character.
  void type(const std::string& text) const;
  /// Presses a key by its tmux name, such as "Enter" or "Space".
  void press(const std::string& key) const;

  /// Gives the window a new size, as a user dragging its corner does.
  void resize(int columns, int rows) const;

  /// The window's rows as text, one line each, in UTF-8.
  std::string pane() const;
  /// Where the cursor stands, as "row,column" counted from 0.
  std::string cursor() const;
  bool cursor_shown() const;

  /// Polls the pane until `ready` holds of it. The deadline is generous: a
  /// busy machine must not fail the test, only a program that hangs does.
  bool wait_until(const std::function<bool(const std::string& pane)>& ready,
                  std::chrono::seconds deadline = std::chrono::seconds(30)) const;
  bool wait_for_text(const std::string& text) const;

  /// Waits until the program has ended and returns its exit status, or
  /// nothing if it is still running at the deadline.
  std::optional<int> wait_for_exit(std::chrono::seconds deadline = std::chrono::seconds(30)) const;
  /// The terminal's modes as `stty -a` printed them in the window right
  /// after the program ended (empty before that).
  std::string modes_after_exit() const;

 private:
  std::string run_tmux(const std::vector<std::string>& arguments) const;

  // Holds the server's socket and what the window's shell leaves behind: the
  // exit status and the terminal's modes.
  TempDir reports_;
  std::string socket_;
  bool started_ = false;
};

/// Whether `stty -a` output shows a terminal given back to the shell: line
/// editing (icanon) and echo both on.
bool line_mode_with_echo(const std::string& stty_output);

}  // namespace chow::testing
