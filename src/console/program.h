#pragma once
// The three ways a program ends: normal end, an error screen (which ends
// normally behind its drawing) and the fatal-error report.

#include <functional>
#include <string>

#include "console/console.h"
#include "platform/files.h"

namespace chow {

/// Thrown by Program::end and caught by Program::run (and by tests running a
/// whole program in-process); carries the exit status.
struct ProgramEnd {
  int status;
};

class Program {
 public:
  /// `name` appears in the fatal-error report; `fatal_status` is the exit
  /// status after it (255 for CHOW43, 0 for CHOWCFG).
  Program(std::string name, int fatal_status, Console& console, FileSystem& files);

  /// Closes every open file and ends the program with `status`. A failure to
  /// close (a flush that finds the disk full) turns into the fatal-error
  /// report instead.
  [[noreturn]] void end(int status);
  /// The fatal-error report for a failed file operation: on a new line the
  /// failure's text, " in module ", the program's name, " at address ", the
  /// place; all files closed; "Hit any key to return to system"; the
  /// keyboard emptied and one key awaited; the program ends with its fatal
  /// status.
  [[noreturn]] void fatal_error(const FileError& error);

  /// Runs `body` as the whole program: a FileError escaping it becomes the
  /// fatal-error report. Returns the exit status; the display is told the
  /// program has ended.
  int run(const std::function<void(Program&)>& body);

  Console& console() { return console_; }
  FileSystem& files() { return files_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  int fatal_status_;
  Console& console_;
  FileSystem& files_;
};

}  // namespace chow
