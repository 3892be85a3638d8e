/*
 * Keeps the list of open files that each DosFile joins when it is built and leaves once its
 * descriptor is closed or released. It also closes a descriptor and turns the errno into a
 * FileError. The list is held through a shared pointer, so leaving it works in either order of
 * destruction.
 */
#include "files/dos_file.h"

#include <utility>

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/dos_errors.h"

namespace chow {

void OpenFiles::remove(const DosFile* file) {
  auto found = std::find(files_.begin(), files_.end(), file);
  if (found != files_.end()) files_.erase(found);
}

bool OpenFiles::holds(const FileIdentity& identity) const {
  return std::any_of(files_.begin(), files_.end(),
                     [&](const DosFile* file) { return file->identity() == identity; });
}

std::optional<FileError> OpenFiles::close_all() {
  std::vector<DosFile*> closing;
  // Swapping the list out first keeps each file's close, which removes that file from the list,
  // from changing the vector being walked.
  closing.swap(files_);
  std::optional<FileError> first_failure;
  for (DosFile* file : closing) {
    std::optional<FileError> failure = file->close();
    if (failure && !first_failure) first_failure = std::move(failure);
  }
  return first_failure;
}

DosFile::DosFile(OpenedFile file, std::shared_ptr<OpenFiles> open_files)
    : descriptor_(file.descriptor),
      identity_(file.identity),
      name_(std::move(file.name)),
      open_files_(std::move(open_files)) {
  open_files_->add(this);
}

DosFile::~DosFile() {
  // A derived file has flushed in its own destructor; nothing left to report.
  close_descriptor();
}

int DosFile::release_descriptor() {
  open_files_->remove(this);
  return std::exchange(descriptor_, -1);
}

std::optional<FileError> DosFile::close_descriptor() {
  open_files_->remove(this);
  // Leaving the list comes before the check, so a file already closed or released still leaves it,
  // and a second close reports nothing.
  if (descriptor_ < 0) return std::nullopt;
  int result = ::close(descriptor_);
  int error = errno;
  descriptor_ = -1;
  // On Linux the descriptor is gone even when close fails, so no retry.
  if (result != 0 && error != EINTR) return FileError(write_failure_text(error), "close " + name_);
  return std::nullopt;
}

}  // namespace chow
