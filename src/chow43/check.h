#pragma once
// chow43 --check: every recipe of the named files that would stop a run,
// listed at once in the form compilers use, without writing any file.

#include <ostream>
#include <string>
#include <vector>

#include "files/files.h"

namespace chow {

/// Checks each file with the rules of a run; one line per problem and a
/// summary per file on `out`, unreadable files on `err`. Returns the exit
/// status: 0 without problems, 1 with any, 2 when a file cannot be read.
int run_check(FileSystem& files, const std::vector<std::string>& names, std::ostream& out, std::ostream& err);

}  // namespace chow
