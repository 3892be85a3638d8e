/*
 * Checks that open_failure_text and write_failure_text turn host errno values into the runtime's
 * message texts. ENOENT gives "File not found", or "Path not found" when the path is missing, and
 * ENOSPC, EFBIG and EDQUOT on writing all read "Disk full".
 */
#include "files/dos_errors.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace chow {
namespace {

TEST(FailureTexts, HostErrorsGetTheRuntimeTexts) {
  struct Case {
    int error;
    bool path_missing;
    std::string expected;
  };
  const Case cases[] = {
      {ENOENT, false, "File not found"},   {ENOENT, true, "Path not found"},
      {ENOTDIR, false, "Path not found"},  {EACCES, false, "Permission denied"},
      {EPERM, false, "Permission denied"}, {EROFS, false, "Permission denied"},
      {ENAMETOOLONG, false, "Bad file name"}, {EISDIR, false, "Path/File access error"},
      {ENOSPC, false, "Disk full"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(open_failure_text(c.error, c.path_missing), c.expected) << c.error;
  }
  for (int error : {ENOSPC, EFBIG, EDQUOT}) EXPECT_EQ(write_failure_text(error), "Disk full");
  EXPECT_EQ(write_failure_text(EIO), "Device I/O error");
}

}  // namespace
}  // namespace chow
