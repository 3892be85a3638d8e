#pragma once
// The buffered CR LF writer of DOS text files.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/dos_file.h"
#include "platform/files.h"

namespace chow {

inline constexpr std::size_t kWriteBufferSize = 64 * 1024;

class DosWriter final : public TextWriter, public DosFile {
 public:
  /// `buffer_size` is open so that tests can make lines cross buffer borders.
  DosWriter(OpenedFile file, std::shared_ptr<OpenFiles> open_files,
            std::size_t buffer_size = kWriteBufferSize);
  /// Flushes best-effort: a destructor has no one to report to.
  ~DosWriter() override;

  void write_line(std::string_view line) override;
  void write_lines(std::string_view lines) override;
  std::optional<FileError> close() override;

 private:
  void append(std::string_view bytes);
  void flush();
  void write_through(std::string_view bytes);

  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace chow
