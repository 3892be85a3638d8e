#pragma once
// The buffered CR LF writer of DOS text files.

#include <cstddef>
#include <string_view>
#include <vector>

#include "files/dos_file.h"
#include "files/files.h"
#include "files/file_thread.h"

namespace chow {

/// The largest buffer a writer fills before writing; a buffer written behind
/// starts at kFirstBufferBehind and doubles up to it, so that the many small
/// files of a run cost little memory.
inline constexpr std::size_t kWriteBufferSize = 256 * 1024;
inline constexpr std::size_t kFirstBufferBehind = 4 * 1024;

class DosWriter final : public TextWriter, public DosFile {
 public:
  /// `buffer_size` is the largest buffer (tests make it small, so that lines
  /// cross buffer borders). With a `file_thread`, full buffers are written by
  /// its thread and a failure shows at a later write or at closing; without,
  /// at once.
  DosWriter(OpenedFile file, std::shared_ptr<OpenFiles> open_files,
            std::size_t buffer_size = kWriteBufferSize, std::shared_ptr<FileThread> file_thread = nullptr);
  /// Flushes best-effort: a destructor has no one to report to.
  ~DosWriter() override;

  /// Cuts the file to nothing at once, before anything is written to it: a
  /// run that stops at any point after this, however it stops, leaves in the
  /// file only what it wrote there, never bytes of an earlier run.
  void empty_file();
  void write_line(std::string_view line) override;
  void write_lines(std::string_view lines) override;
  std::optional<FileError> close() override;

 private:
  void append(std::string_view bytes);
  void flush();
  void write_through(std::string_view bytes);
  /// Throws the failure of a write behind, if one failed since the last time.
  void report_failure_behind();

  std::vector<char> buffer_;
  std::size_t largest_buffer_;
  std::size_t used_ = 0;
  std::shared_ptr<FileThread> file_thread_;
  FileChannel channel_;
};

}  // namespace chow
