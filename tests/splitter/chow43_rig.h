#pragma once
// Runs CHOW43 whole in-process on an input file and keeps the screen, with
// its colours, at every wait for input.

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/program.h"
#include "chow43/chow43.h"
#include "splitter/splitter_state.h"
#include "support/fake_machine.h"

namespace chow::testing {

inline const std::string kInputName = "INPUT.TXT";
/// The last line of every intermediate file after a completed first phase.
inline const std::string kClosingLine = "\r\r\n";
inline constexpr std::uint8_t kOnBlue = 0x10;

// The lines the Meal-Master captures write, spelled out by hand.
inline const std::string k13(13, '-');
inline const std::string k77(77, '-');
inline const std::string k79(79, '-');
inline const std::string kImportable =
    "----- Recipe in Meal-Master v6.2 and above Importable Format from CHOW 4.3";
inline const std::string kV614 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------";
inline const std::string kV615 =
    "------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------";
/// The export record's first line.
inline const std::string kBegin = "-Begin Recipe Export- Larderly version 0.96 Beta A";

/// The bytes of an intermediate file that holds these lines and its closing line.
inline std::string intermediate(const std::vector<std::string>& lines) { return crlf(lines) + kClosingLine; }

/// Keeps a copy of the whole screen each time the program waits.
class ScreenAtWaits : public Display {
 public:
  void before_input(const TextScreen& screen) override { screens.push_back(screen); }
  std::vector<TextScreen> screens;
};

struct Chow43Rig {
  FakeMachine machine;
  ScreenAtWaits waits;
  Console console{machine.screen, machine.keyboard, machine.speaker, waits};

  /// Writes the input as INPUT.TXT and the options file (none if nullopt),
  /// answers the prompt with `reply` and runs the program; every later key
  /// wait is answered by the ended script. Returns the exit status.
  int run(const std::string& input, std::optional<std::string> options = std::string(),
          const std::string& reply = kInputName) {
    machine.put_file(kInputName, input);
    if (options) machine.put_file("CHOW.CFG", *options);
    machine.keyboard.type(reply + "\r");
    Program program(kChow43Name, kChow43FatalStatus, console, *machine.files);
    return program.run(run_chow43);
  }

  /// As run, with the input named beforehand, as on the command line, instead
  /// of at the prompt.
  int run_named(const std::string& input, const std::string& name, const std::string& options = std::string()) {
    machine.put_file(name, input);
    machine.put_file("CHOW.CFG", options);
    Program program(kChow43Name, kChow43FatalStatus, console, *machine.files);
    return program.run([&name](Program& running) { run_chow43_on(running, name); });
  }

  /// Runs a whole request (inputs named, --keep-going) in-process over the
  /// files already put in the folder and the options given. Returns the
  /// exit status as the command gives it; what it says on standard error
  /// afterwards is in `errors`.
  int run_request(const RunRequest& request, const std::string& options = std::string()) {
    machine.put_file("CHOW.CFG", options);
    RunReport report;
    Program program(kChow43Name, kChow43FatalStatus, console, *machine.files);
    const int status = program.run([&](Program& running) { run_chow43_with(running, request, report); });
    std::ostringstream said;
    const int command_status = finish_chow43(status, report, said);
    errors = said.str();
    return command_status;
  }
  std::string errors;

  std::string file(const std::string& name) const { return machine.file(name); }
  bool has_file(const std::string& name) const { return std::filesystem::exists(machine.dir / name); }
  /// The board as it stood at the key wait of the end of input.
  const TextScreen& board() const { return waits.screens.at(1); }
  /// A row of the screen left behind, from `column` on.
  std::string final_row(int row, int column = 1) const {
    return machine.row(row).substr(static_cast<std::size_t>(column - 1));
  }
};

}  // namespace chow::testing
