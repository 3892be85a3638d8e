#pragma once
// What readers and writers share: the descriptor, the file's identity, and the
// list of open files that close_all and the "File already open" check use.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/files.h"

namespace chow {

/// Device and inode: two names of one file compare equal.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// A descriptor just opened, not yet owned by a reader or writer.
struct OpenedFile {
  int descriptor = -1;
  FileIdentity identity;
  std::string name;
};

class DosFile;

/// The files open in one file system. Shared with the files themselves, so a
/// reader or writer that outlives its file system still unregisters safely.
class OpenFiles {
 public:
  void add(DosFile* file) { files_.push_back(file); }
  void remove(const DosFile* file);
  bool holds(const FileIdentity& identity) const;
  /// Closes every file, then reports the first failure.
  std::optional<FileError> close_all();

 private:
  std::vector<DosFile*> files_;
};

class DosFile {
 public:
  DosFile(OpenedFile file, std::shared_ptr<OpenFiles> open_files);
  virtual ~DosFile();
  DosFile(const DosFile&) = delete;
  DosFile& operator=(const DosFile&) = delete;

  /// Flushes what is pending and closes the descriptor; a failure is returned
  /// rather than thrown so that the remaining files get closed too.
  virtual std::optional<FileError> close() = 0;
  const FileIdentity& identity() const { return identity_; }

 protected:
  bool is_closed() const { return descriptor_ < 0; }
  int descriptor() const { return descriptor_; }
  const std::string& name() const { return name_; }
  /// Releases the descriptor and leaves the list of open files.
  std::optional<FileError> close_descriptor();
  /// Leaves the list of open files and hands the descriptor over to be
  /// closed elsewhere.
  int release_descriptor();

 private:
  int descriptor_;
  FileIdentity identity_;
  std::string name_;
  std::shared_ptr<OpenFiles> open_files_;
};

}  // namespace chow
