/*
 * Ties a console and a file system to how a run ends. end and fatal_error both close every file
 * and throw ProgramEnd, and run catches that to return the status after telling the display the
 * program has ended. Files handed to keep_open stay alive until close_all_files, which releases
 * them whether closing succeeds or throws. A FileError escaping the body passed to run becomes the
 * fatal-error report.
 */
#include "console/program.h"

namespace chow {

Program::Program(std::string name, int fatal_status, Console& console, FileSystem& files)
    : name_(std::move(name)), fatal_status_(fatal_status), console_(console), files_(files) {}

void Program::close_all_files() {
  try {
    files_.close_all();
  } catch (const FileError&) {
    // The kept files are let go even when closing fails, so the close_all_files inside fatal_error
    // does not meet them again.
    release_kept_files();
    throw;
  }
  release_kept_files();
}

void Program::release_kept_files() {
  kept_readers_.clear();
  kept_writers_.clear();
}

void Program::end(int status) {
  try {
    close_all_files();
    files_.settle();
  } catch (const FileError& error) {
    // A failure to close or settle becomes the fatal report, whose own ProgramEnd carries the
    // fatal status in place of `status`.
    fatal_error(error);
  }
  throw ProgramEnd{status};
}

void Program::fatal_error(const FileError& error) {
  try {
    close_all_files();
  } catch (const FileError&) {
    // Already reporting a failure; every file is closed all the same.
  }
  TextScreen& screen = console_.screen();
  // The report starts on a fresh line only when the cursor is not already in column 1.
  if (screen.cursor().column != 1) console_.put_line();
  console_.put_line(error.text() + " in module " + name_ + " at address " + error.place());
  console_.put_line("Hit any key to return to system");
  console_.discard_waiting_keys();
  console_.wait_for_key();
  throw ProgramEnd{fatal_status_};
}

TextReader& Program::keep_open(std::unique_ptr<TextReader> file) {
  kept_readers_.push_back(std::move(file));
  return *kept_readers_.back();
}

TextWriter& Program::keep_open(std::unique_ptr<TextWriter> file) {
  kept_writers_.push_back(std::move(file));
  return *kept_writers_.back();
}

int Program::run(const std::function<void(Program&)>& body) {
  int status = 0;
  try {
    try {
      body(*this);
      // Returning from the body still goes through end(0), so files are closed and failures
      // reported exactly as for an explicit end.
      end(0);
    } catch (const FileError& error) {
      fatal_error(error);
    }
  } catch (const ProgramEnd& program_end) {
    // fatal_error throws ProgramEnd from inside the inner catch, and this outer handler takes it.
    status = program_end.status;
  }
  console_.display().at_end(console_.screen());
  return status;
}

}  // namespace chow
