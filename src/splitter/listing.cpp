/*
 * Turns directory entries into fixed-width fields and packs them into console rows. listing_field
 * pads an 8.3 name to base, point and extension, or pads a longer name to whole fields, then adds
 * the directory or file mark. listing_rows fills rows field by field, and show_directory prints
 * the path, the rows and the free bytes.
 */
#include "splitter/listing.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "terminal/screen.h"

namespace chow {

namespace {

constexpr std::size_t kBaseWidth = 8;
constexpr std::size_t kExtensionWidth = 3;
constexpr std::string_view kDirectoryMark = "<DIR> ";
constexpr std::string_view kFileMark = "      ";
constexpr std::size_t kMarkWidth = kDirectoryMark.size();

struct NameParts {
  std::string_view base;
  std::string_view extension;
  bool has_extension = false;
};

// "." and "..", and names such as ".profile", are names without an extension
// rather than an empty name with one.
NameParts split_name(std::string_view name) {
  // The last point decides: "archive.tar.gz" gives base "archive.tar", and "NOTES." gives an empty
  // extension that still prints its point.
  const std::size_t point = name.rfind('.');
  if (point == std::string_view::npos || point == 0 || name == "..") return {name, {}, false};
  return {name.substr(0, point), name.substr(point + 1), true};
}

std::string padded(std::string_view text, std::size_t width) {
  std::string result(text);
  if (result.size() < width) result.append(width - result.size(), ' ');
  return result;
}

std::string short_name_text(const NameParts& parts) {
  std::string text = padded(parts.base, kBaseWidth);
  if (parts.has_extension) {
    text += '.';
    text += padded(parts.extension, kExtensionWidth);
  } else {
    text.append(1 + kExtensionWidth, ' ');
  }
  return text;
}

// Cutting a long name would leave the user unable to type it at the prompt.
std::string long_name_text(std::string_view name) {
  // The first field loses the mark's six columns, so the name plus one blank must fit in 12, then
  // 30, 48 and so on; a 20-character name gets 30, which with the mark fills two fields.
  std::size_t width = kListingFieldWidth - kMarkWidth;
  while (name.size() + 1 > width) width += kListingFieldWidth;
  return padded(name, width);
}

}  // namespace

std::string listing_field(const DirectoryEntry& entry) {
  const NameParts parts = split_name(entry.name);
  const bool fits_8_3 = parts.base.size() <= kBaseWidth && parts.extension.size() <= kExtensionWidth;
  std::string field = fits_8_3 ? short_name_text(parts) : long_name_text(entry.name);
  field += entry.is_directory ? kDirectoryMark : kFileMark;
  return field;
}

std::vector<std::string> listing_rows(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> rows;
  std::string row;
  for (const DirectoryEntry& entry : entries) {
    std::string field = listing_field(entry);
    // A field too wide for any row still goes alone into an empty row rather than being dropped.
    if (!row.empty() && row.size() + field.size() > static_cast<std::size_t>(kColumns)) {
      rows.push_back(std::move(row));
      row.clear();
    }
    row += field;
  }
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

void show_directory(Console& console, const DirectoryListing& listing) {
  console.put_line(listing.path);
  for (const std::string& row : listing_rows(listing.entries)) console.put_line(row);
  constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
  // The count is clamped before the cast, so a free-byte count beyond the largest long long prints
  // as that value, not as a negative one.
  console.put_number(static_cast<long long>(std::min(listing.free_bytes, kLargest)));
  console.put_line("Bytes free");
}

}  // namespace chow
