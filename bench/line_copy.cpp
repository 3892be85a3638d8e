// The floor of chow43's file work: every line of the input read through the
// program's own file layer and written to a file, then that file read and
// written again, as the two phases do, with nothing else done per line.
//
//   line_copy INPUT
//
// Run in the folder of INPUT; leaves LINECOPY.1 and LINECOPY.2 there.

#include <cstdio>
#include <string_view>

#include "files/files.h"

namespace {

void copy_lines(chow::FileSystem& files, const char* from, const char* to) {
  auto reader = files.open_for_reading(from);
  auto writer = files.create(to);
  // A view of the reader's bytes, as the program takes its lines.
  std::string_view line;
  while (reader->read_line(line)) writer->write_line(line);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s INPUT\n", argv[0]);
    return 2;
  }
  try {
    auto files = chow::make_directory_file_system(".");
    copy_lines(*files, argv[1], "LINECOPY.1");
    copy_lines(*files, "LINECOPY.1", "LINECOPY.2");
    files->close_all();
  } catch (const chow::FileError& error) {
    std::fprintf(stderr, "%s: %s\n", error.place().c_str(), error.text().c_str());
    return 1;
  }
  return 0;
}
