/*
 * Sends the first phase's recipes to their intermediate files and advances the progress board for
 * each. At the end of the input it shows the totals and ends each file with its closing line. It
 * then waits for a key before closing all files.
 */
#include "splitter/board_and_files.h"

#include <string>

namespace chow {

namespace {

void show_end_of_file_line(Console& console, long long lines_read) {
  console.move_cursor(2, 25);
  console.put_text("  E.O.F. at Line ");
  console.put_number(lines_read);
  console.put_line();
}

}  // namespace

BoardAndFiles::BoardAndFiles(Program& program)
    : PhaseOutput(&board_, &program.console()),
      program_(program),
      console_(program.console()),
      board_(program.console()) {
  FileSystem& files = program.files();
  // take_recipe indexes files_ by the IntermediateFile value, so that enum must follow the order
  // of kIntermediateFileNames.
  for (std::size_t i = 0; i < kIntermediateFileNames.size(); ++i) files_[i] = files.create(kIntermediateFileNames[i]);
  board_.draw_board_labels();
}

void BoardAndFiles::take_recipe(IntermediateFile file, BoardGroup group, std::string_view lines) {
  files_[static_cast<std::size_t>(file)]->write_lines(lines);
  board_.advance_board(group);
}

void BoardAndFiles::end_of_input(long long lines_read) {
  show_end_of_file_line(console_, lines_read);
  board_.show_counts();
  // The closing lines are queued before the key wait; the files are closed only after the key.
  for (auto& file : files_) file->write_line(kIntermediateClosingLine);
  console_.move_cursor(23, 17);
  console_.put_line("Press ANY key to begin conversion to Larderly");
  console_.wait_for_key();
  program_.close_all_files();
}

}  // namespace chow
