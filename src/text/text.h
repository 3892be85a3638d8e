#pragma once
// The project's own ASCII helpers, so that no locale can change what a line
// compares or cases to. Text is code page 437 bytes; only A-Z and a-z change
// case, and trimming removes spaces only.

#include <cstddef>
#include <string>
#include <string_view>

namespace chow {

constexpr bool is_ascii_lower(char c) { return c >= 'a' && c <= 'z'; }
constexpr bool is_ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr char ascii_upper(char c) { return is_ascii_lower(c) ? static_cast<char>(c - 32) : c; }
constexpr char ascii_lower(char c) { return is_ascii_upper(c) ? static_cast<char>(c + 32) : c; }

inline std::string to_lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = ascii_lower(c);
  return result;
}

inline std::string_view trim_leading_spaces(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

inline std::string_view trim_trailing_spaces(std::string_view text) {
  std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

inline std::string_view trim_spaces(std::string_view text) {
  return trim_trailing_spaces(trim_leading_spaces(text));
}

/// The `count` characters at column `column` (from 1): shorter where the line
/// ends earlier, empty where the column lies beyond its end.
inline std::string_view columns(std::string_view line, std::size_t column, std::size_t count) {
  if (column < 1 || column > line.size()) return {};
  return line.substr(column - 1, count);
}

/// Everything from column `column` (from 1) to the end of the line.
inline std::string_view from_column(std::string_view line, std::size_t column) {
  if (column < 1 || column > line.size()) return {};
  return line.substr(column - 1);
}

/// A line begins with a text when its first characters equal it; a shorter
/// line does not.
inline bool begins_with(std::string_view line, std::string_view prefix) {
  return line.size() >= prefix.size() && line.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace chow
