/*
 * Closes the first phase: where the input ended and the board's counts go on screen, every
 * intermediate file gets its closing line, and after a key press all files are closed.
 */
#include "splitter/end_of_input.h"

namespace chow {

namespace {

void show_end_of_file_line(Console& console, long long line_counter) {
  console.move_cursor(2, 25);
  console.put_text("  E.O.F. at Line ");
  console.put_number(line_counter);
  console.put_line();
}

void write_closing_lines(SplitterState& state) {
  for (auto& file : state.files) file->write_line(kIntermediateClosingLine);
}

}  // namespace

void end_of_input(SplitterState& state) {
  Console& console = state.console;
  show_end_of_file_line(console, state.line_counter);
  state.board.show_counts();
  write_closing_lines(state);
  console.move_cursor(23, 17);
  console.put_line("Press ANY key to begin conversion to Larderly");
  console.wait_for_key();
  state.program.close_all_files();
}

}  // namespace chow
