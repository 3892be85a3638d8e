#pragma once
// A whole program's platform in memory: screen, scripted keyboard, recording
// speaker and display, and the files of a fresh temporary directory.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/program.h"
#include "terminal/display.h"
#include "files/files.h"
#include "terminal/keyboard.h"
#include "terminal/screen.h"
#include "terminal/speaker.h"
#include "support/recording_display.h"
#include "support/recording_speaker.h"
#include "support/scripted_keyboard.h"

namespace chow::testing {

/// A fresh directory under the system's temporary folder, removed with its
/// contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

/// The bytes of a file, or throws when it cannot be read.
std::string read_bytes(const std::filesystem::path& file);
void write_bytes(const std::filesystem::path& file, const std::string& bytes);
/// Lines joined with CR LF after each, as the programs write them.
std::string crlf(const std::vector<std::string>& lines);
/// Every file of a folder, by name, with its bytes (folders inside with none).
std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder);

struct FakeMachine {
  FakeMachine();
  TempDir dir;
  TextScreen screen;
  ScriptedKeyboard keyboard;
  RecordingSpeaker speaker;
  RecordingDisplay display;
  std::unique_ptr<FileSystem> files;
  Console console;

  /// Runs a whole program in-process and returns its exit status.
  int run(const std::string& name, int fatal_status,
          const std::function<void(Program&)>& body);

  std::string file(const std::string& name) const { return read_bytes(dir / name); }
  void put_file(const std::string& name, const std::string& bytes) const {
    write_bytes(dir / name, bytes);
  }
  bool has_file(const std::string& name) const {
    return std::filesystem::exists(dir / name);
  }
  /// Row text (80 bytes) and a whole screen as 25 rows with trailing blanks
  /// removed, for comparing with pictures.
  std::string row(int r) const { return row_text(screen, r); }
  std::vector<std::string> rows() const;
};

/// The 25 rows of a screen with trailing blanks removed.
std::vector<std::string> screen_rows(const TextScreen& screen);

}  // namespace chow::testing
