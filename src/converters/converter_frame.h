#pragma once
// What every converter shares: the options, its intermediate file and export
// file, its row on the converter screen, the record buffer and the count of
// export records written.

#include <string>
#include <string_view>
#include <vector>

#include "console/program.h"
#include "contract/phases.h"
#include "casing/casing.h"
#include "text/dos_text.h"
#include "files/files.h"

namespace chow {

/// The order in which a converter takes its opening steps. It shows only
/// when a file cannot be opened: what is on the screen by then.
enum class OpeningOrder {
  kOptionsFilesLabel,
  kOptionsLabelFiles,
  kFilesLabelOptions,
};

/// One converter's files and place on the converter screen.
struct ConverterSetup {
  std::string_view intermediate_file;
  std::string_view export_file;  // created anew or appended to as kExportFiles says
  int row;
  std::string_view label;
  OpeningOrder order = OpeningOrder::kOptionsFilesLabel;
};

/// The running frame of one converter. Constructing it reads the options,
/// opens both files and shows the label; a converter then takes lines with
/// next_line, adds lines to the record and ends each recipe with
/// write_record. Failures of the file layer propagate as FileError.
class ConverterFrame {
 public:
  ConverterFrame(Program& program, const ConverterSetup& setup);
  ConverterFrame(const ConverterFrame&) = delete;
  ConverterFrame& operator=(const ConverterFrame&) = delete;

  const CasingFlags& flags() const { return flags_; }

  /// Reads the next line to process. False when there is none, and also
  /// when the line read is the file's last one: that line is never
  /// processed, since every intermediate file ends with a closing line.
  /// The line is valid until the next read.
  bool next_line(std::string_view& line) {
    if (!intermediate_->read_line(line)) return false;
    // Only behind the last line split ahead does the reader have to read on
    // to tell whether this line is the last.
    if (intermediate_->lines_ahead()) return true;
    return keep_line_and_look_ahead(line);
  }
  /// A converter's own read that takes whatever line comes, the last one
  /// included. False only when no line is left; the converter then ends as
  /// at the file's end, and its unfinished record is dropped.
  bool read_raw_line(std::string_view& line);

  /// Adds a line to the record under way.
  void add(std::string_view line) { record_.append(line); }
  /// Adds the export record's header line.
  void add_header() { add(kExportHeader); }
  /// Ends the record with the export end line, writes it whole to the export
  /// file, empties the buffer and shows the new count.
  void write_record();

  long long converted() const { return converted_; }

 private:
  void read_options_file();
  void open_files();
  void show_label();
  void show_count();
  /// Keeps the line in last_line_, as reading on may overwrite the reader's
  /// bytes, and tells whether another line follows.
  bool keep_line_and_look_ahead(std::string_view& line);

  Program& program_;
  ConverterSetup setup_;
  CasingFlags flags_;
  // Owned by the program: a converter leaves its files open for the run
  // sequence to close, which is where a failed final write is reported.
  TextReader* intermediate_ = nullptr;
  TextWriter* export_ = nullptr;
  // The record as it is written, each line followed by CR LF: it may run
  // past any fixed size, is written whole, and keeps its capacity.
  DosLines record_;
  // The line just read when telling whether it is the last one needs the
  // reader to read on.
  std::string last_line_;
  long long converted_ = 0;
};

}  // namespace chow
