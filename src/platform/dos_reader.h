#pragma once
// The buffered line reader of DOS text files.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "platform/dos_text.h"
#include "platform/files.h"

namespace chow {

inline constexpr std::size_t kReadBufferSize = 64 * 1024;

class DosReader final : public TextReader, public DosFile {
 public:
  /// `buffer_size` is open so that tests can put line ends on chunk borders.
  DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files, LineEnds line_ends = LineEnds::kDos,
            std::size_t buffer_size = kReadBufferSize);

  bool read_line(std::string& line) override;
  bool at_end() override;
  std::optional<FileError> close() override;

 private:
  /// Makes the next unread byte available, past a line feed that belongs to
  /// the carriage return before it. False when nothing is left.
  bool next_byte_ready();
  /// The quick answer of next_byte_ready for the usual case: an unread byte
  /// in the buffer and no line feed left to decide on.
  bool byte_at_hand() const { return begin_ != end_ && !line_feed_pending_; }
  /// Consumes the line feed of a CR LF pair after a carriage return.
  void take_line_feed();
  /// Reads the next chunk into the emptied buffer; false at the end of the
  /// data (end of file or an end-of-file mark).
  bool fill();
  /// Where the line that starts at the next unread byte ends, under kAny: the
  /// first carriage return or line feed, or nullptr when the buffer holds
  /// neither.
  const char* find_any_line_end();
  /// The first `byte` at or after the next unread byte, or end_: found once
  /// and kept in `known` until reading passes it, so that a buffer without
  /// the byte is not searched again for every line.
  std::size_t next_in_buffer(char byte, std::size_t& known) const;
  void decide_line_end();
  /// Looks past the buffer, without consuming, for the first carriage return
  /// or end-of-file mark.
  LineEnd scan_ahead();
  std::size_t read_at_most(char* into, std::size_t count);

  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  long long bytes_consumed_from_descriptor_ = 0;
  bool data_ended_ = false;
  bool line_end_decided_ = false;
  char line_end_ = '\r';
  bool line_feed_pending_ = false;
  bool any_line_end_ = false;
  static constexpr std::size_t kNotSearched = static_cast<std::size_t>(-1);
  std::size_t next_carriage_return_ = kNotSearched;
  std::size_t next_line_feed_ = kNotSearched;
};

}  // namespace chow
