/*
 * Turns the errno from a failed open, write, close or read into the fixed message text that goes
 * into a FileError. Any code not listed falls to one catch-all text for its kind of call.
 */
#include "files/dos_errors.h"

#include <cerrno>

namespace chow {

// ENOENT alone does not tell a missing file from a missing folder, so path_missing from the caller
// decides which text it gets.
std::string open_failure_text(int error, bool path_missing) {
  switch (error) {
    case ENOENT:
      return path_missing ? "Path not found" : "File not found";
    case ENOTDIR:
      return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return "Permission denied";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return "Bad file name";
    case EMFILE:
    case ENFILE:
      return "Too many files";
    case ENOSPC:
    case EDQUOT:
      return "Disk full";
    default:
      return "Path/File access error";
  }
}

std::string write_failure_text(int error) {
  switch (error) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return "Disk full";
    default:
      return "Device I/O error";
  }
}

std::string read_failure_text(int) { return "Device I/O error"; }

}  // namespace chow
