#pragma once
// The old runtime's texts for failures of the host's file calls.

#include <string>

namespace chow {

/// Text for a failed open, from its errno. `path_missing` tells a missing
/// file ("File not found") from a missing folder on its way ("Path not
/// found").
std::string open_failure_text(int error, bool path_missing);
/// Text for a failed write or close: a full disk and a size limit alike are
/// "Disk full".
std::string write_failure_text(int error);
/// Text for a failed read.
std::string read_failure_text(int error);

}  // namespace chow
