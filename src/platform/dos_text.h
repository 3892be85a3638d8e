#pragma once
// Pure rules of DOS text files, over bytes: which byte ends a line, and where
// appending begins.

#include <cstddef>
#include <string_view>

namespace chow {

/// DOS end-of-file mark: a file being read ends where it stands.
inline constexpr char kEndOfFileMark = 26;
/// An appended file is searched for the mark only this far back from its end.
inline constexpr std::size_t kEndOfFileMarkReach = 128;

enum class LineEnd { kUndecided, kCarriageReturn, kLineFeed };

/// Decides a file's line end from the bytes ahead of its start: a carriage
/// return that comes before any end-of-file mark makes it a DOS file
/// (kCarriageReturn); a mark that comes first means the file holds no
/// carriage return (kLineFeed). Neither in `bytes`: kUndecided, look further;
/// at the end of the file that also means kLineFeed.
LineEnd scan_for_line_end(std::string_view bytes);

/// Where writing resumes in a file of these bytes opened for appending: at the
/// first end-of-file mark within its last 128 bytes, else at its end. Only
/// the tail matters, so callers may pass just the last 128 bytes.
std::size_t append_position(std::string_view bytes);

}  // namespace chow
