#pragma once
// The directory listing shown before the prompt for the input file.

#include <string>
#include <vector>

#include "console/console.h"
#include "files/files.h"

namespace chow {

/// Columns of one entry field; longer names take a whole number of them.
inline constexpr int kListingFieldWidth = 18;

/// One entry as a field: an 8.3 name as "NAME    .EXT" (a name without an
/// extension gets blanks in place of the point and extension), then "<DIR> "
/// or six blanks. A longer name is kept whole, followed by at least one
/// blank, in as many 18-column fields as it needs.
std::string listing_field(const DirectoryEntry& entry);

/// The entries' fields, as many to a row as fit in 80 columns.
std::vector<std::string> listing_rows(const std::vector<DirectoryEntry>& entries);

/// From the cursor on: the path, the rows of fields, and the free bytes
/// followed by "Bytes free", each on a line of its own.
void show_directory(Console& console, const DirectoryListing& listing);

}  // namespace chow
