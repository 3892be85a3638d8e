#pragma once
// The three ways a program ends: normal end, an error screen (which ends
// normally behind its drawing) and the fatal-error report.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "files/files.h"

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

  /// Flushes and closes every open file, the kept ones included, and lets
  /// the kept ones go. Throws FileError when a flush fails.
  void close_all_files();

  /// Holds a file until the next close_all_files, so that a routine can
  /// leave it open behind it, as a DOS channel stays open, for that close to
  /// flush it and report failures; a file merely destroyed would swallow
  /// them.
  TextReader& keep_open(std::unique_ptr<TextReader> file);
  TextWriter& keep_open(std::unique_ptr<TextWriter> file);

 private:
  void release_kept_files();

  std::string name_;
  int fatal_status_;
  Console& console_;
  FileSystem& files_;
  std::vector<std::unique_ptr<TextReader>> kept_readers_;
  std::vector<std::unique_ptr<TextWriter>> kept_writers_;
};

}  // namespace chow
