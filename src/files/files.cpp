#include "files/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "files/dos_errors.h"
#include "files/dos_file.h"
#include "files/dos_reader.h"
#include "text/dos_text.h"
#include "files/dos_writer.h"

namespace chow {

namespace {

bool is_usable_name(std::string_view name) {
  return !name.empty() && name.find('\0') == std::string_view::npos;
}

/// "." and ".." first, then by byte value.
bool listed_before(const DirectoryEntry& left, const DirectoryEntry& right) {
  auto rank = [](const std::string& name) { return name == "." ? 0 : name == ".." ? 1 : 2; };
  if (rank(left.name) != rank(right.name)) return rank(left.name) < rank(right.name);
  return left.name < right.name;
}

std::string absolute_path(const std::string& directory) {
  char resolved[PATH_MAX];
  return ::realpath(directory.c_str(), resolved) ? std::string(resolved) : directory;
}

class DirectoryFileSystem final : public FileSystem {
 public:
  explicit DirectoryFileSystem(const std::string& directory)
      : directory_fd_(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
        path_(absolute_path(directory)),
        open_files_(std::make_shared<OpenFiles>()) {}

  ~DirectoryFileSystem() override {
    if (directory_fd_ >= 0) ::close(directory_fd_);
  }

  using FileSystem::open_for_reading;
  std::unique_ptr<TextReader> open_for_reading(std::string_view name, LineEnds line_ends) override {
    OpenedFile file = open_file(name, O_RDONLY, "open");
    // A pipe or device is read only when the program asks: a read ahead of
    // it could wait for input that never comes.
    struct stat status;
    const bool regular = ::fstat(file.descriptor, &status) == 0 && S_ISREG(status.st_mode);
    return std::make_unique<DosReader>(std::move(file), open_files_, line_ends,
                                       regular ? piece_size_for(status.st_size) : kReadBufferSize,
                                       regular ? file_thread_ : nullptr);
  }

  std::unique_ptr<TextWriter> create(std::string_view name) override {
    // Emptied only once opened: the name may have been an open file's,
    // which must survive the refusal.
    OpenedFile file = open_file(name, O_WRONLY | O_CREAT, "create");
    struct stat status;
    const bool holds_bytes = ::fstat(file.descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    auto writer = make_writer(std::move(file));
    // A new file is left alone: cutting even an empty file makes ext4 treat
    // it as a file replaced by truncation and start writing all of it to disk
    // when it is closed, on the run's time.
    if (holds_bytes) writer->empty_file();
    return writer;
  }

  std::unique_ptr<TextWriter> open_for_append(std::string_view name) override {
    OpenedFile file = open_file(name, O_RDWR | O_CREAT, "append");
    seek_to_append_position(file);
    return make_writer(std::move(file));
  }

  bool is_open(std::string_view name) override {
    if (!is_usable_name(name)) return false;
    struct stat status;
    if (::fstatat(directory_fd_, std::string(name).c_str(), &status, 0) != 0) return false;
    return open_files_->holds({status.st_dev, status.st_ino});
  }

  bool same_file(std::string_view one, std::string_view other) override {
    if (!is_usable_name(one) || !is_usable_name(other)) return false;
    struct stat one_status, other_status;
    if (::fstatat(directory_fd_, std::string(one).c_str(), &one_status, 0) != 0) return false;
    if (::fstatat(directory_fd_, std::string(other).c_str(), &other_status, 0) != 0) return false;
    return one_status.st_dev == other_status.st_dev && one_status.st_ino == other_status.st_ino;
  }

  void remove(std::string_view name) override {
    const std::string place = "remove " + std::string(name);
    if (!is_usable_name(name)) throw FileError("Bad file name", place);
    if (::unlinkat(directory_fd_, std::string(name).c_str(), 0) != 0 && errno != ENOENT) {
      throw FileError(open_failure_text(errno, false), place);
    }
  }

  void close_all() override {
    std::optional<FileError> failure = open_files_->close_all();
    if (!failure) failure = close_failure_behind();
    if (failure) throw *failure;
  }

  void settle() override {
    file_thread_->settle();
    if (std::optional<FileError> failure = close_failure_behind()) throw *failure;
  }

  DirectoryListing list_directory() override {
    DirectoryListing listing;
    listing.path = path_;
    listing.entries = read_entries();
    std::sort(listing.entries.begin(), listing.entries.end(), listed_before);
    struct statvfs space;
    if (::fstatvfs(directory_fd_, &space) == 0) {
      listing.free_bytes = static_cast<std::uint64_t>(space.f_bavail) * space.f_frsize;
    }
    return listing;
  }

 private:
  std::optional<FileError> close_failure_behind() {
    std::optional<FileThread::CloseFailure> failure = file_thread_->take_close_failure();
    if (!failure) return std::nullopt;
    return FileError(write_failure_text(failure->error), "close " + failure->name);
  }

  // Large pieces for the archives, small ones for the options file, which
  // every converter reads again.
  static std::size_t piece_size_for(off_t file_size) {
    constexpr std::size_t kSmallest = 4 * 1024, kLargest = 4 * kReadBufferSize;
    const auto size = static_cast<std::size_t>(std::max<off_t>(file_size, 0)) + 1;
    return std::clamp(size, kSmallest, kLargest);
  }

  std::unique_ptr<DosWriter> make_writer(OpenedFile file) {
    return std::make_unique<DosWriter>(std::move(file), open_files_, kWriteBufferSize, file_thread_);
  }

  OpenedFile open_file(std::string_view name, int flags, const std::string& operation) {
    std::string place = operation + " " + std::string(name);
    if (!is_usable_name(name)) throw FileError("Bad file name", place);
    OpenedFile file;
    file.name = std::string(name);
    file.descriptor = ::openat(directory_fd_, file.name.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
    if (file.descriptor < 0) {
      int error = errno;
      bool creating = (flags & O_CREAT) != 0;
      throw FileError(open_failure_text(error, creating || folder_missing(file.name)), place);
    }
    struct stat status;
    if (::fstat(file.descriptor, &status) != 0) fail_and_close(file, "Path/File access error", operation);
    if (S_ISDIR(status.st_mode)) fail_and_close(file, "Path/File access error", operation);
    file.identity = {status.st_dev, status.st_ino};
    if (open_files_->holds(file.identity)) fail_and_close(file, "File already open", operation);
    return file;
  }

  /// True when a folder named on the way to the file does not exist, which
  /// the host reports the same as a missing file.
  bool folder_missing(const std::string& name) const {
    std::size_t last_slash = name.rfind('/');
    if (last_slash == std::string::npos) return false;
    std::string folder = last_slash == 0 ? "/" : name.substr(0, last_slash);
    struct stat status;
    return ::fstatat(directory_fd_, folder.c_str(), &status, 0) != 0 || !S_ISDIR(status.st_mode);
  }

  [[noreturn]] static void fail_and_close(OpenedFile& file, const std::string& text,
                                          const std::string& operation) {
    ::close(file.descriptor);
    throw FileError(text, operation + " " + file.name);
  }

  /// Cuts the file at its end-of-file mark, so that nothing behind the mark
  /// reappears after the appended lines.
  static void seek_to_append_position(OpenedFile& file) {
    off_t size = ::lseek(file.descriptor, 0, SEEK_END);
    if (size < 0) return;  // not seekable: plain writing at its end
    std::size_t tail_size = std::min<std::size_t>(kEndOfFileMarkReach, static_cast<std::size_t>(size));
    char tail[kEndOfFileMarkReach];
    off_t tail_start = size - static_cast<off_t>(tail_size);
    ssize_t got = ::pread(file.descriptor, tail, tail_size, tail_start);
    if (got != static_cast<ssize_t>(tail_size)) fail_and_close(file, read_failure_text(errno), "append");
    off_t position = tail_start + static_cast<off_t>(append_position(std::string_view(tail, tail_size)));
    if (position == size) return;
    if (::ftruncate(file.descriptor, position) != 0 ||
        ::lseek(file.descriptor, position, SEEK_SET) != position) {
      fail_and_close(file, write_failure_text(errno), "append");
    }
  }

  std::vector<DirectoryEntry> read_entries() const {
    std::vector<DirectoryEntry> entries;
    int listing_fd = ::openat(directory_fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing_fd < 0) return entries;
    DIR* directory = ::fdopendir(listing_fd);
    if (!directory) {
      ::close(listing_fd);
      return entries;
    }
    while (const dirent* entry = ::readdir(directory)) {
      struct stat status;
      bool is_directory = ::fstatat(directory_fd_, entry->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
      entries.push_back({entry->d_name, is_directory});
    }
    ::closedir(directory);
    return entries;
  }

  int directory_fd_;
  std::string path_;
  std::shared_ptr<OpenFiles> open_files_;
  // One thread reads ahead and writes behind for all the files of the run:
  // their writes keep the order in which the program made them.
  std::shared_ptr<FileThread> file_thread_ = std::make_shared<FileThread>();
};

}  // namespace

std::unique_ptr<FileSystem> make_directory_file_system(const std::string& directory) {
  // A file size limit must end in "Disk full", not in the signal's core dump.
  std::signal(SIGXFSZ, SIG_IGN);
  return std::make_unique<DirectoryFileSystem>(directory);
}

}  // namespace chow
