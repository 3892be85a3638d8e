#include "splitter/board_and_files.h"

#include <string>

namespace chow {

namespace {

// The input must not be emptied by creating a file of the run over it: an
// intermediate file now, or an export file the conversions create anew, as
// when a previous run's output is fed back. So this check comes before the
// first file is created.
void refuse_input_as_file_of_the_run(FileSystem& files) {
  auto refuse_if_open = [&files](std::string_view name) {
    if (files.is_open(name)) throw FileError("File already open", "create " + std::string(name));
  };
  for (std::string_view name : kIntermediateFileNames) refuse_if_open(name);
  for (const ExportFile& file : kExportFiles) {
    if (file.opening == ExportFileOpening::kCreatedAnew) refuse_if_open(file.name);
  }
}

void show_end_of_file_line(Console& console, long long lines_read) {
  console.move_cursor(2, 25);
  console.put_text("  E.O.F. at Line ");
  console.put_number(lines_read);
  console.put_line();
}

}  // namespace

BoardAndFiles::BoardAndFiles(Program& program)
    : program_(program), console_(program.console()), board_(program.console()) {
  FileSystem& files = program.files();
  refuse_input_as_file_of_the_run(files);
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
  for (auto& file : files_) file->write_line(kIntermediateClosingLine);
  console_.move_cursor(23, 17);
  console_.put_line("Press ANY key to begin conversion to Larderly");
  console_.wait_for_key();
  program_.close_all_files();
}

}  // namespace chow
