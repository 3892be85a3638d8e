#pragma once
// The buffered line reader of DOS text files.

#include <cstddef>
#include <string>
#include <vector>

#include "files/dos_file.h"
#include "text/dos_text.h"
#include "text/line_splitting.h"
#include "files/file_thread.h"
#include "files/files.h"

namespace chow {

inline constexpr std::size_t kReadBufferSize = 64 * 1024;
/// Lines are short: most pieces read ahead need little room for the end of
/// the piece before; the room grows when a line needs more.
inline constexpr std::size_t kReadRoom = 4 * 1024;

class DosReader final : public TextReader, public DosFile {
 public:
  /// `piece_size` is how much is read at a time: the file system sizes it
  /// to the file, tests make it small to put line ends on piece borders.
  /// The buffer grows to hold a line longer than a piece. With a
  /// `file_thread`, the next piece is read while the lines of the last one
  /// are taken.
  DosReader(OpenedFile file, std::shared_ptr<OpenFiles> open_files, LineEnds line_ends = LineEnds::kDos,
            std::size_t piece_size = kReadBufferSize, std::shared_ptr<FileThread> file_thread = nullptr);
  ~DosReader() override;

  std::optional<FileError> close() override;

 private:
  bool split_more_lines() override;
  /// Splits the complete lines from the first unsplit byte on into the start
  /// of lines_; how many there are.
  std::size_t split_lines();
  /// Brings the next piece of the file in behind the unsplit bytes, read now
  /// or ahead; false at the end of the data (end of file or an end-of-file
  /// mark).
  bool read_more();
  /// Moves the unsplit bytes to the buffer's start (growing it when they
  /// fill it) and reads behind them; the count read, 0 at the end.
  std::size_t read_piece();
  /// Takes over the piece read ahead, with the unsplit bytes copied in front
  /// of it, and sends the buffer given up for the next; the count read, and
  /// in `mark` where the first end-of-file mark is among them (the count
  /// when none is).
  std::size_t take_piece_read_ahead(std::size_t& mark);
  void read_ahead(std::vector<char>&& buffer);
  /// The bytes of data the buffer takes: less than its size by the padding
  /// behind the data.
  std::size_t capacity() const;
  void decide_line_end(std::size_t from);
  /// Looks past the buffer, without consuming, for the first carriage return
  /// or end-of-file mark.
  LineEnd scan_ahead();
  std::size_t read_at_most(char* into, std::size_t count);

  std::vector<char> buffer_;
  /// Room for the lines of a split, grown to the most lines a split has held.
  std::vector<std::string_view> lines_;
  /// The first byte not yet split into lines, and the end of the data read.
  std::size_t unsplit_ = 0;
  std::size_t end_ = 0;
  long long bytes_consumed_from_descriptor_ = 0;
  bool data_ended_ = false;
  bool line_end_decided_ = false;
  /// Which bytes end a line, and whether a line feed read next belongs to
  /// the carriage return that ended the data split last.
  LineSplitting splitting_;
  std::shared_ptr<FileThread> file_thread_;
  FileChannel channel_;
  /// A read ahead is under way into the buffer not in use.
  bool reading_ahead_ = false;
  /// How much is read at a time, and the room kept in front of it for the
  /// unsplit bytes of the piece before.
  std::size_t piece_size_;
  std::size_t room_ = kReadRoom;
};

}  // namespace chow
