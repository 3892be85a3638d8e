#include "splitter/startup.h"

#include <span>

#include "contract/phases.h"
#include "platform/text.h"
#include "splitter/listing.h"

namespace chow {

namespace {

constexpr int kBlockCursorStart = 0, kBlockCursorStop = 7, kUnderlineCursor = 7;

void prepare_screen(Console& console) {
  console.clear_screen();
  console.set_cursor(true, kBlockCursorStart, kBlockCursorStop);
  console.set_colours(colour::kBrightWhite, colour::kBlue);
  console.clear_screen();
}

void open_input(SplitterState& state, const std::string& name) {
  state.input = state.program.files().open_for_reading(name, LineEnds::kAny);
}

// The input must not be emptied by creating a file of the run over it: an
// intermediate file now, or an export file the conversions create anew, as
// when a previous run's output is fed back. So this check comes before the
// first file is created.
void refuse_input_as_file_of_the_run(FileSystem& files) {
  using Names = std::span<const std::string_view>;
  for (Names names : {Names(kIntermediateFileNames), Names(kExportFilesCreatedAnew)}) {
    for (std::string_view name : names) {
      if (files.is_open(name)) throw FileError("File already open", "create " + std::string(name));
    }
  }
}

void create_intermediate_files(SplitterState& state) {
  FileSystem& files = state.program.files();
  refuse_input_as_file_of_the_run(files);
  for (std::size_t i = 0; i < kIntermediateFileNames.size(); ++i) {
    state.files[i] = files.create(kIntermediateFileNames[i]);
  }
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

void start_up(SplitterState& state, const std::optional<std::string>& input_name) {
  Console& console = state.console;
  prepare_screen(console);
  if (!input_name) show_directory(console, state.program.files().list_directory());
  console.set_cursor(true, kUnderlineCursor);
  const std::string name = input_name ? *input_name : ask_input_file_name(console);
  console.clear_screen();
  open_input(state, name);
  create_intermediate_files(state);
  state.board.draw_board_labels();
  state.flags = read_options(state.program.files());
}

}  // namespace chow
