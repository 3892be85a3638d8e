#pragma once
// Start-up of the first phase: the screen, the directory listing and the
// prompt for the input file.

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "files/files.h"

namespace chow {

inline constexpr std::string_view kInputPrompt = "What is the name of the Input File? =*---> ";

/// A reply read as one input field: blanks around it are dropped, a reply
/// that begins with a double quote is the text up to the closing quote (or to
/// the end), and a comma outside double quotes makes it unusable (nullopt).
std::optional<std::string> parse_input_field(std::string_view reply);

/// The prompt, "? " and the reply, again after "Redo from start" until the
/// reply is one field.
std::string ask_input_file_name(Console& console);

/// The screen, and the listing and the prompt unless the input is named
/// beforehand; returns the input's name as it is spelled.
std::string start_up(Console& console, FileSystem& files, const std::optional<std::string>& input_name = std::nullopt);

}  // namespace chow
