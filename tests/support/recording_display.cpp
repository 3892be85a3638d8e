/*
 * Copies the screen's rows into a snapshot each time the program would wait for input, and counts
 * the ends.
 */
#include "support/recording_display.h"

namespace chow {

namespace {
// Rows are numbered from 1 to kRows, the way row_text takes them.
std::vector<std::string> snapshot(const TextScreen& screen) {
  std::vector<std::string> rows;
  rows.reserve(kRows);
  for (int row = 1; row <= kRows; ++row) rows.push_back(row_text(screen, row));
  return rows;
}
}  // namespace

void RecordingDisplay::before_input(const TextScreen& screen) {
  snapshots_before_input.push_back(snapshot(screen));
}

void RecordingDisplay::at_end(const TextScreen&) { ++ends; }

}  // namespace chow
