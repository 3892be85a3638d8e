#include "files/dos_writer.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "files/dos_errors.h"

namespace chow {

namespace {
constexpr std::string_view kLineEnd = "\r\n";
}

DosWriter::DosWriter(OpenedFile file, std::shared_ptr<OpenFiles> open_files, std::size_t buffer_size,
                     std::shared_ptr<FileThread> file_thread)
    : DosFile(std::move(file), std::move(open_files)),
      // Most files a run writes are small: a buffer written behind starts
      // small and doubles with each piece up to the full size.
      buffer_(file_thread != nullptr ? std::min(buffer_size, kFirstBufferBehind) : buffer_size),
      largest_buffer_(buffer_size),
      file_thread_(std::move(file_thread)),
      channel_(descriptor()) {}

DosWriter::~DosWriter() { close(); }

void DosWriter::empty_file() {
  if (::ftruncate(descriptor(), 0) != 0) throw FileError(write_failure_text(errno), "create " + name());
}

void DosWriter::write_line(std::string_view line) {
  if (is_closed()) throw FileError("Bad file number", "write " + name());
  if (line.size() + kLineEnd.size() <= buffer_.size() - used_) {
    std::memcpy(buffer_.data() + used_, line.data(), line.size());
    used_ += line.size();
    std::memcpy(buffer_.data() + used_, kLineEnd.data(), kLineEnd.size());
    used_ += kLineEnd.size();
    return;
  }
  append(line);
  append(kLineEnd);
}

void DosWriter::write_lines(std::string_view lines) {
  if (is_closed()) throw FileError("Bad file number", "write " + name());
  if (lines.size() <= buffer_.size() - used_) {
    std::memcpy(buffer_.data() + used_, lines.data(), lines.size());
    used_ += lines.size();
    return;
  }
  // A piece as large as the buffer would only pass through it.
  if (lines.size() >= buffer_.size() && file_thread_ == nullptr) {
    flush();
    write_through(lines);
    return;
  }
  append(lines);
}

void DosWriter::append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (used_ == buffer_.size()) flush();
    std::size_t part = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), part);
    used_ += part;
    bytes.remove_prefix(part);
  }
}

void DosWriter::flush() {
  if (file_thread_ != nullptr) {
    if (used_ > 0) {
      const std::size_t capacity = std::min(2 * buffer_.size(), largest_buffer_);
      file_thread_->queue_write(channel_, std::move(buffer_), std::exchange(used_, 0));
      buffer_ = file_thread_->take_buffer(capacity);
    }
    report_failure_behind();
    return;
  }
  const std::string_view pending(buffer_.data(), used_);
  // What could not be written is dropped: the failure ends the program, and
  // a second attempt at closing must not report it twice.
  used_ = 0;
  write_through(pending);
}

void DosWriter::write_through(std::string_view bytes) {
  const char* next = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t written = ::write(descriptor(), next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) throw FileError(write_failure_text(errno), "write " + name());
    if (written == 0) throw FileError(write_failure_text(ENOSPC), "write " + name());
    next += written;
    left -= static_cast<std::size_t>(written);
  }
}

void DosWriter::report_failure_behind() {
  if (const int failure = file_thread_->take_failure(channel_); failure != 0) {
    throw FileError(write_failure_text(failure), "write " + name());
  }
}

std::optional<FileError> DosWriter::close() {
  if (is_closed()) return close_descriptor();
  std::optional<FileError> failure;
  try {
    flush();
    if (file_thread_ != nullptr) {
      file_thread_->finish(channel_);
      report_failure_behind();
    }
  } catch (const FileError& error) {
    failure = error;
  }
  // The descriptor must outlive every write queued for it.
  if (file_thread_ != nullptr) file_thread_->finish(channel_);
  if (file_thread_ != nullptr) {
    // Every byte is written; a closing that fails all the same is reported
    // when the file system next closes all or settles.
    std::string closed_name = name();
    file_thread_->queue_close(release_descriptor(), std::move(closed_name));
    return failure;
  }
  std::optional<FileError> close_failure = close_descriptor();
  return failure ? failure : close_failure;
}

}  // namespace chow
