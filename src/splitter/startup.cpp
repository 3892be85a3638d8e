/*
 * Sets up the first phase's screen and gets the input file's name. start_up clears to bright white
 * on blue with a block cursor and shows the directory listing only when no name was given. It then
 * switches to an underline cursor and takes the given name, or asks again and again until
 * parse_input_field accepts a reply.
 */
#include "splitter/startup.h"

#include "text/text.h"
#include "splitter/listing.h"

namespace chow {

namespace {

constexpr int kBlockCursorStart = 0, kBlockCursorStop = 7, kUnderlineCursor = 7;

void prepare_screen(Console& console) {
  console.clear_screen();
  console.set_cursor(true, kBlockCursorStart, kBlockCursorStop);
  console.set_colours(colour::kBrightWhite, colour::kBlue);
  // Cleared again after the colours are set, so the whole screen takes them.
  console.clear_screen();
}

}  // namespace

std::optional<std::string> parse_input_field(std::string_view reply) {
  const std::string_view field = trim_spaces(reply);
  if (!begins_with(field, "\"")) {
    if (field.find(',') != std::string_view::npos) return std::nullopt;
    return std::string(field);
  }
  const std::size_t closing = field.find('"', 1);
  if (closing == std::string_view::npos) return std::string(field.substr(1));
  // Text after the closing quote is dropped unless it holds a comma: "ab"cd gives ab, "a,b" gives
  // a,b, and "ab",c is refused.
  if (field.find(',', closing) != std::string_view::npos) return std::nullopt;
  return std::string(field.substr(1, closing - 1));
}

std::string ask_input_file_name(Console& console) {
  for (;;) {
    console.put_text(kInputPrompt);
    console.put_text("? ");
    if (auto name = parse_input_field(console.read_reply())) return *name;
    console.put_line("Redo from start");
  }
}

std::string start_up(Console& console, FileSystem& files, const std::optional<std::string>& input_name) {
  prepare_screen(console);
  if (!input_name) show_directory(console, files.list_directory());
  console.set_cursor(true, kUnderlineCursor);
  const std::string name = input_name ? *input_name : ask_input_file_name(console);
  console.clear_screen();
  return name;
}

}  // namespace chow
