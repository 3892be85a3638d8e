#pragma once
// DOS text files in one directory: line reader, CR LF writer, append at the
// end-of-file mark, the directory listing, and failures carrying the old
// runtime's texts.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace chow {

/// A file operation failed. `text` is the runtime's message ("File not
/// found", "Path not found", "Permission denied", "File already open",
/// "Bad file name", "Disk full", "Input past end of file", ...); `place`
/// names the operation and file, for the fatal-error report.
class FileError : public std::runtime_error {
 public:
  FileError(std::string text, std::string place)
      : std::runtime_error(text), text_(std::move(text)), place_(std::move(place)) {}
  const std::string& text() const { return text_; }
  const std::string& place() const { return place_; }

 private:
  std::string text_;
  std::string place_;
};

/// Which bytes end a line of a file being read.
enum class LineEnds {
  /// A carriage return ends a line and a line feed right behind it is
  /// skipped; a file that holds no carriage return at all is read with the
  /// line feed as the line end, as today's text files are written.
  kDos,
  /// CR LF, a lone CR and a lone LF each end a line, so that a file joined
  /// from sources of different systems loses none of its lines.
  kAny,
};

/// Sequential reading of a DOS text file, its lines ended as LineEnds says;
/// Ctrl-Z (26) ends the file. A reader splits what it reads in large pieces
/// into lines ahead of time, so that taking the next line is no call into
/// the file layer.
class TextReader {
 public:
  virtual ~TextReader() = default;
  /// Reads the next line, without its line end, into `line`. Returns false,
  /// leaving `line` empty, when nothing is left to read.
  bool read_line(std::string& line) {
    std::string_view view;
    const bool read = read_line(view);
    line.assign(view);
    return read;
  }
  /// The same, the line being a view of the reader's own bytes, valid until
  /// the next read_line, and until the next at_end while lines_ahead().
  bool read_line(std::string_view& line) {
    if (next_line_ == end_of_lines_ && !split_more_lines()) {
      line = {};
      return false;
    }
    line = *next_line_++;
    return true;
  }
  /// True when nothing is left to read behind the last line read; the last
  /// line read stays valid.
  bool at_end() { return next_line_ == end_of_lines_ && !split_more_lines(); }
  /// True when the next line has been split ahead already: neither read_line
  /// nor at_end has to read on.
  bool lines_ahead() const { return next_line_ != end_of_lines_; }

 protected:
  /// Replaces the lines split ahead, all taken, by the next ones (at least
  /// one), keeping the bytes of the last line taken; false when no line is
  /// left.
  virtual bool split_more_lines() = 0;

  /// The lines split ahead and not yet taken, held by the reader: taking one
  /// is a load and a step of a pointer.
  const std::string_view* next_line_ = nullptr;
  const std::string_view* end_of_lines_ = nullptr;
};

/// Sequential writing of a DOS text file: every line ends with CR LF.
/// Writes are buffered; a failure (disk full, size limit) throws FileError
/// at the latest when the file is closed.
class TextWriter {
 public:
  virtual ~TextWriter() = default;
  virtual void write_line(std::string_view line) = 0;
  /// Writes lines that already end with CR LF, as one piece: a recipe or
  /// record gathered in memory costs one call, not one per line.
  virtual void write_lines(std::string_view lines) = 0;
};

struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
};

struct DirectoryListing {
  std::string path;
  /// Sorted by name, "." and ".." first where present.
  std::vector<DirectoryEntry> entries;
  std::uint64_t free_bytes = 0;
};

/// The files of one directory. Every opened file stays registered until it
/// is destroyed, so that close_all can close whatever is open, as the
/// programs' fixed closing points and their ends require.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  /// Opens an existing file for reading. Throws FileError ("File not found",
  /// "Bad file name", "Path/File access error" for a directory, ...).
  virtual std::unique_ptr<TextReader> open_for_reading(std::string_view name, LineEnds line_ends) = 0;
  std::unique_ptr<TextReader> open_for_reading(std::string_view name) {
    return open_for_reading(name, LineEnds::kDos);
  }
  /// Creates the file anew: an existing one is empty when this returns.
  virtual std::unique_ptr<TextWriter> create(std::string_view name) = 0;
  /// Opens for appending: writing starts at the first Ctrl-Z (26) within the
  /// last 128 bytes, overwriting it, else at the end; a missing file is
  /// created.
  virtual std::unique_ptr<TextWriter> open_for_append(std::string_view name) = 0;
  /// True when `name` refers to a file that is open in this file system right
  /// now, compared by identity (device and inode), not by name.
  virtual bool is_open(std::string_view name) = 0;
  /// True when both names refer to one existing file, compared by identity
  /// (device and inode), without opening either: a pipe named twice is one.
  virtual bool same_file(std::string_view one, std::string_view other) = 0;
  /// Flushes and closes every file still open. Throws FileError if a flush
  /// fails; every file is closed all the same. A closed reader reads
  /// nothing more; a write to a closed writer throws FileError.
  virtual void close_all() = 0;
  /// Waits until every file closed so far is closed for good, and throws
  /// FileError if a closing failed: a program's last step.
  virtual void settle() {}
  virtual DirectoryListing list_directory() = 0;
  /// Removes the file; a file that is not there is no failure. Throws
  /// FileError when it cannot be removed.
  virtual void remove(std::string_view name) = 0;
};

}  // namespace chow

namespace chow {
/// The files of a directory of the host (the current directory: ".").
std::unique_ptr<FileSystem> make_directory_file_system(const std::string& directory);
}  // namespace chow
