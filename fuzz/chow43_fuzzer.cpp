// Runs the whole of CHOW43 in-process on fuzzed bytes and checks what must
// hold for every input, whatever it holds.
//
// The fuzz input is split into three parts:
//   byte 0      the options file: 0-5 one of the contents the configuration
//               program can leave (empty or one of its five options), 6 no
//               CHOW.CFG at all, 7-255 the next (byte - 7) bytes as they are;
//   byte 1      an MM2LDOUT left by an earlier run: 0 none, else the next
//               (byte - 1) bytes;
//   the rest    the input file, named at the prompt.
// Every key wait is answered by the ended script (a carriage return).
//
// A run whose first phase ends normally is run a second time on its input
// followed by lines that end every format's capture and start none: had the
// first run silently lost a recipe still under way at the end of its input,
// the second would write it, so both must write the same.
//
// The input is also run with --keep-going as two files, IN1.TXT and IN2.TXT,
// cut where its last byte says (byte * size / 256), with the valid options
// file the options byte picks (byte % 6): it ends normally, its exit status
// says whether REJECTS was written, it names on standard error exactly the
// problems a check of the two files lists, and REJECTS holds lines as read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "chow43/check.h"
#include "chow43/chow43.h"
#include "support/fake_machine.h"

namespace {

using chow::testing::FakeMachine;

const char* const kIntermediateFiles[] = {"LARDERLY", "COMPCHEF", "MEALMAST", "MRS-MAST",
                                          "VITTLES",  "OTHER",    "GRIDDLE",  "IMPORT.MMF"};
const char* const kExportFiles[] = {"CC2LDOUT", "MM2LDOUT", "MR2LDOUT",
                                    "OT2LDOUT", "GR2LDOUT", "VT2LDOUT"};
const char* const kValidOptions[] = {"",
                                     "1\r\n1\r\n0\r\n",
                                     "1\r\n0\r\n0\r\n",
                                     "1\r\n0\r\n1\r\n",
                                     "0\r\n1\r\n0\r\n",
                                     "0\r\n0\r\n0\r\n"};
constexpr std::uint8_t kNoOptionsFile = 6;
constexpr std::uint8_t kFirstRawOptions = 7;
const std::string kInputName = "INPUT.TXT";
const std::string kClosingLine = "\r\r\n";

void require(bool holds, const std::string& what) {
  if (holds) return;
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

struct FuzzCase {
  std::optional<std::string> options;
  bool options_valid = false;
  /// For the keep-going run, which always has a valid options file.
  std::string valid_options;
  std::optional<std::string> old_export;
  std::string input;
};

// Takes up to `count` bytes from the front of `rest`.
std::string take(std::string_view& rest, std::size_t count) {
  count = std::min(count, rest.size());
  std::string taken(rest.substr(0, count));
  rest.remove_prefix(count);
  return taken;
}

FuzzCase split_fuzz_input(std::string_view rest) {
  FuzzCase fuzz_case;
  if (rest.empty()) return fuzz_case;
  std::uint8_t options_byte = static_cast<std::uint8_t>(rest[0]);
  rest.remove_prefix(1);
  fuzz_case.valid_options = kValidOptions[options_byte % std::size(kValidOptions)];
  if (options_byte < kNoOptionsFile) {
    fuzz_case.options = kValidOptions[options_byte];
    fuzz_case.options_valid = true;
  } else if (options_byte >= kFirstRawOptions) {
    fuzz_case.options = take(rest, options_byte - kFirstRawOptions);
  }
  if (!rest.empty()) {
    std::uint8_t export_byte = static_cast<std::uint8_t>(rest[0]);
    rest.remove_prefix(1);
    if (export_byte != 0) fuzz_case.old_export = take(rest, export_byte - 1u);
  }
  fuzz_case.input = std::string(rest);
  return fuzz_case;
}

// The lines of a file written line by line with CR LF: every byte belongs to
// a line that ends in CR LF. Returns nullopt when the bytes are not so made.
std::optional<std::vector<std::string>> crlf_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  while (!bytes.empty()) {
    std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

// A line of the input never holds a carriage return or a line feed (each
// ends the line) nor a Ctrl-Z (it ends the file), and the converters read
// only what the first phase wrote, so no line that the program writes holds
// one, apart from the closing line, which is a lone CR.
bool holds_line_end_or_eof(const std::string& line) {
  return line.find_first_of("\r\n\x1a") != std::string::npos;
}

std::vector<std::string> checked_lines(const std::string& name, std::string_view bytes) {
  auto lines = crlf_lines(bytes);
  require(lines.has_value(), name + " is not made of CR LF lines");
  return *lines;
}

/// An intermediate file: its recipes' lines, then the closing line when the
/// first phase ended normally, and nothing else.
std::vector<std::string> check_intermediate(const FakeMachine& machine, const std::string& name,
                                            bool closed) {
  require(machine.has_file(name), name + " missing");
  std::string bytes = machine.file(name);
  bool ends_closed = bytes.size() >= 3 && bytes.ends_with(kClosingLine);
  require(ends_closed == closed, name + (closed ? " lacks" : " has") + " its closing line");
  if (closed) bytes.resize(bytes.size() - kClosingLine.size());
  std::vector<std::string> lines = checked_lines(name, bytes);
  for (const auto& line : lines) require(!holds_line_end_or_eof(line), name + " line holds CR, LF or Ctrl-Z");
  return lines;
}

// The part of an old MM2LDOUT that any reader of it sees: everything before
// its first Ctrl-Z. Each of the run's two appends starts at the first Ctrl-Z
// within the file's last 128 bytes as it then stands, so a second mark
// further back may come within reach of the second append; what it cuts
// was already behind the first mark, unseen.
std::string_view visible_part(const std::string& old) {
  return std::string_view(old).substr(0, old.find('\x1a'));
}

void check_export(const FakeMachine& machine, const std::string& name,
                  const std::optional<std::string>& old_content) {
  require(machine.has_file(name), name + " missing after a normal end");
  std::string bytes = machine.file(name);
  std::size_t kept = 0;
  if (old_content) {
    const std::string_view visible = visible_part(*old_content);
    require(std::string_view(bytes).starts_with(visible), name + " lost its old records");
    // Behind a mark in the old file the old bytes may stand on, so the
    // lines are checked only where the records begin at the old file's end.
    if (visible.size() != old_content->size()) return;
    kept = visible.size();
  }
  for (const auto& line : checked_lines(name, std::string_view(bytes).substr(kept))) {
    require(!holds_line_end_or_eof(line), name + " line holds CR, LF or Ctrl-Z");
  }
}

bool begins_with(const std::string& line, std::string_view text) { return line.starts_with(text); }

bool is_row_of_hyphens(const std::string& line) {
  return (line.size() == 77 || line.size() == 79) &&
         line.find_first_not_of('-') == std::string::npos;
}

// Recipes in each board group, counted from the intermediate files by their
// end lines. Sound by construction: every capture stores a line only after
// it has failed the format's end test (the line before the end line becomes
// a single blank, and no first-line marker passes its own end test), so the
// end line is the one line of a recipe that passes it. The Meal-Master
// captures end on a row of 77 or 79 hyphens, which no body line can be: it
// would have passed the end test (hyphens at columns 26 to 38, or a line
// beginning "-----"). The importable capture keeps that: its head lines are
// tested again once rewritten, the empty line it puts behind the header is
// no row, and the line that ended it is not stored but examined again,
// starting at most one recipe of its own, which writes its own end line.
struct GroupCount {
  int row;
  std::vector<std::string> files;
  bool (*is_end_line)(const std::string&);
};

const GroupCount kGroups[] = {
    {3, {"OTHER"}, [](const std::string& l) { return begins_with(l, "---End"); }},
    {6, {"LARDERLY"}, [](const std::string& l) { return begins_with(l, "-End"); }},
    {9, {"COMPCHEF"}, [](const std::string& l) { return begins_with(l, "    *** Recipe "); }},
    {12, {"MEALMAST", "IMPORT.MMF"}, is_row_of_hyphens},
    {15, {"MRS-MAST"},
     [](const std::string& l) { return begins_with(l, "--- ") || begins_with(l, " --- "); }},
    {18, {"GRIDDLE"}, [](const std::string& l) { return begins_with(l, "--- "); }},
    {21, {"VITTLES"}, [](const std::string& l) { return begins_with(l, "--- "); }},
};

// A count as put_number left it at column 1: a sign place, then digits.
long long shown_count(const std::string& row) {
  require(row.size() > 1 && (row[0] == ' ' || row[0] == '-'), "no count at column 1");
  long long count = 0;
  std::size_t at = 1;
  for (; at < row.size() && row[at] >= '0' && row[at] <= '9'; ++at) count = count * 10 + (row[at] - '0');
  require(at > 1, "no digits in a count");
  return row[0] == '-' ? -count : count;
}

const std::vector<std::string>* end_of_input_board(const FakeMachine& machine) {
  for (const auto& rows : machine.display.snapshots_before_input) {
    if (rows[22].find("Press ANY key to begin conversion to Larderly") != std::string::npos) {
      return &rows;
    }
  }
  return nullptr;
}

void check_counts(const FakeMachine& machine, const std::vector<std::string>& board) {
  for (const auto& group : kGroups) {
    long long recipes = 0;
    for (const auto& name : group.files) {
      for (const auto& line : check_intermediate(machine, name, true)) {
        if (group.is_end_line(line)) ++recipes;
      }
    }
    long long shown = shown_count(board[static_cast<std::size_t>(group.row - 1)]);
    require(shown == recipes, "board row " + std::to_string(group.row) + " shows " +
                                  std::to_string(shown) + ", files hold " + std::to_string(recipes));
  }
}

// The lines of the input as the first phase reads them: those before the
// first Ctrl-Z, each ended by CR LF, a lone CR or a lone LF, the last one
// with or without its end.
long long input_line_count(std::string_view input) {
  input = input.substr(0, input.find('\x1a'));
  long long lines = 0;
  std::size_t at = 0;
  while (at < input.size()) {
    ++lines;
    const std::size_t end = input.find_first_of("\r\n", at);
    if (end == std::string_view::npos) break;
    at = end + (input.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

long long number_behind(const std::string& row, std::string_view label) {
  const std::size_t at = row.find(label);
  require(at != std::string::npos, "no \"" + std::string(label) + "\" on the board");
  return shown_count(row.substr(at + label.size()));
}

// Every line is read and counted, the last one included, whatever ends it.
void check_line_count(const std::vector<std::string>& board, long long lines) {
  const long long at_end = number_behind(board[1], "E.O.F. at Line ");
  require(at_end == lines, "E.O.F. at line " + std::to_string(at_end) + " of an input of " +
                               std::to_string(lines) + " lines");
  if (lines == 0) return;  // no line, no counter
  const long long counted = number_behind(board[0], "Input File Line #");
  require(counted == lines, "line counter shows " + std::to_string(counted) + " of " + std::to_string(lines));
}

bool screen_shows(const FakeMachine& machine, std::string_view text) {
  for (const auto& row : machine.rows()) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

// The screen a normal end leaves: all blank, bright white on black.
bool is_normal_end_screen(const chow::TextScreen& screen) {
  const chow::Cell blank{' ', chow::TextScreen::attribute_for(15, 8)};
  for (const auto& cell : screen.cells()) {
    if (cell != blank) return false;
  }
  return screen.cursor().row == 1 && screen.cursor().column == 1 && screen.cursor().visible;
}

void check_normal_end(const FakeMachine& machine, const FuzzCase& fuzz_case, long long input_lines) {
  const auto* board = end_of_input_board(machine);
  require(board != nullptr, "normal end without the end-of-input key wait");
  check_counts(machine, *board);
  check_line_count(*board, input_lines);
  for (const char* name : kExportFiles) {
    bool appended = std::string_view(name) == "MM2LDOUT";
    check_export(machine, name, appended ? fuzz_case.old_export : std::nullopt);
  }
}

// An error screen ends the run before the end of input: the recipes written
// so far stay, no closing line is added and no conversion runs.
void check_error_screen_end(const FakeMachine& machine, const FuzzCase& fuzz_case) {
  require(end_of_input_board(machine) == nullptr, "error screen after the end of input");
  for (const char* name : kIntermediateFiles) check_intermediate(machine, name, false);
  for (const char* name : kExportFiles) {
    bool left_from_before = std::string_view(name) == "MM2LDOUT" && fuzz_case.old_export;
    require(left_from_before || !machine.has_file(name), std::string(name) + " written after an error screen");
  }
  if (fuzz_case.old_export) {
    require(machine.file("MM2LDOUT") == *fuzz_case.old_export, "MM2LDOUT changed after an error screen");
  }
}

void check_end(const FakeMachine& machine, const FuzzCase& fuzz_case, int status) {
  if (status == chow::kChow43FatalStatus) {
    require(screen_shows(machine, "Hit any key to return to system"), "status 255 without the fatal report");
    require(!fuzz_case.options_valid, "fatal report with a valid CHOW.CFG");
    return;
  }
  require(status == 0, "exit status " + std::to_string(status));
  require(!screen_shows(machine, "Hit any key to return to system"), "fatal report with status 0");
  if (is_normal_end_screen(machine.screen)) {
    check_normal_end(machine, fuzz_case, input_line_count(fuzz_case.input));
  } else {
    check_error_screen_end(machine, fuzz_case);
  }
}

int run_case(FakeMachine& machine, const FuzzCase& fuzz_case) {
  machine.put_file(kInputName, fuzz_case.input);
  if (fuzz_case.options) machine.put_file("CHOW.CFG", *fuzz_case.options);
  if (fuzz_case.old_export) machine.put_file("MM2LDOUT", *fuzz_case.old_export);
  machine.keyboard.type(kInputName + "\r");
  return machine.run(chow::kChow43Name, chow::kChow43FatalStatus, chow::run_chow43);
}

// Lines that end every format's capture and start none when the recognition
// loop examines them. In this order a capture under way meets its own end
// line before any line it refuses: the extract capture refuses text in
// columns 1 and 2, CompuChef a tear line.
const std::string_view kCaptureEndingLines[] = {
    "",  // let go as the second line of a Griddle first row that ended the input
    "----------------------------------------",  // both Meal-Master captures
    "    *** Recipe ",                            // CompuChef
    "---End",                                     // Other
    "-End",                                       // Larderly
    "--- ",                                       // MRS, Vittles, Griddle
};

std::string with_capture_ending_lines(const std::string& input) {
  std::string extended = input + "\r\n";  // ends a last line left without its end
  for (std::string_view line : kCaptureEndingLines) extended.append(line).append("\r\n");
  return extended;
}

std::vector<long long> board_counts(const std::vector<std::string>& board) {
  std::vector<long long> counts;
  for (const auto& group : kGroups) counts.push_back(shown_count(board[static_cast<std::size_t>(group.row - 1)]));
  return counts;
}

// A first phase that ended normally left nothing under way: a recipe cut off
// by the end of the input shows its error screen (a lone Griddle first row
// aside, which its second-line test lets go on any of these lines). Had one
// been dropped without a word, the same input with the capture ending lines
// behind it would write it (or stop on its screen); the lines themselves
// start nothing, and behind a Ctrl-Z they are not even read.
void check_nothing_dropped_at_end(const FakeMachine& machine, const FuzzCase& fuzz_case, int status) {
  FuzzCase extended = fuzz_case;
  extended.input = with_capture_ending_lines(fuzz_case.input);
  FakeMachine second;
  const int second_status = run_case(second, extended);
  check_end(second, extended, second_status);
  require(second_status == status, "exit status changes when capture ending lines follow the input");
  const auto* board = end_of_input_board(second);
  require(board != nullptr, "capture ending lines behind the input bring an error screen: a recipe was under way");
  for (const char* name : kIntermediateFiles) {
    require(second.file(name) == machine.file(name),
            std::string(name) + " changes when capture ending lines follow the input: a recipe was dropped");
  }
  require(board_counts(*board) == board_counts(*end_of_input_board(machine)),
          "board counts change when capture ending lines follow the input");
}

// The check's problem lines ("FILE:LINE: error: ...") over the files.
std::vector<std::string> checked_problems(FakeMachine& machine, const std::vector<std::string>& names) {
  std::ostringstream out, err;
  chow::run_check(*machine.files, names, out, err);
  require(err.str().empty(), "the check cannot read an input: " + err.str());
  std::vector<std::string> problems;
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.find(": error: ") != std::string::npos) problems.push_back(line);
  }
  return problems;
}

// "FILE:LINE: error: <format> recipe: <cause>" as REJECTS heads the recipe.
std::string heading_of(std::string problem) {
  return ":: chow43: " + problem.erase(problem.find("error: "), 7);
}

void check_keep_going(const FuzzCase& fuzz_case) {
  const std::string& input = fuzz_case.input;
  const std::size_t cut =
      input.empty() ? 0 : input.size() * static_cast<unsigned char>(input.back()) / 256;
  const std::vector<std::string> names = {"IN1.TXT", "IN2.TXT"};
  FakeMachine machine;
  machine.put_file(names[0], input.substr(0, cut));
  machine.put_file(names[1], input.substr(cut));
  machine.put_file("CHOW.CFG", fuzz_case.valid_options);
  if (fuzz_case.old_export) machine.put_file("MM2LDOUT", *fuzz_case.old_export);
  const std::vector<std::string> problems = checked_problems(machine, names);

  chow::RunReport report;
  const int program_status = machine.run(chow::kChow43Name, chow::kChow43FatalStatus, [&](chow::Program& program) {
    chow::run_chow43_with(program, chow::RunRequest{names, true}, report);
  });
  std::ostringstream said;
  const int status = chow::finish_chow43(program_status, report, said);
  require(status != chow::kChow43FatalStatus, "keep-going run ends on the fatal report with valid options");
  require(is_normal_end_screen(machine.screen), "keep-going run ends on another screen than the normal end");
  require(status == (machine.has_file("REJECTS") ? 1 : 0),
          "keep-going exit status " + std::to_string(status) + " and REJECTS disagree");

  check_normal_end(machine, fuzz_case,
                   input_line_count(input.substr(0, cut)) + input_line_count(input.substr(cut)));

  std::string expected;
  for (const auto& problem : problems) expected += "chow43: " + problem + "\n";
  if (!problems.empty()) {
    expected += "chow43: " + std::to_string(problems.size()) + (problems.size() == 1 ? " recipe" : " recipes") +
                " set aside in REJECTS\n";
  }
  if (said.str() != expected) require(false, "keep-going says\n" + said.str() + "where the check lists\n" + expected);
  if (status == 0) return;
  // A set-aside line may look like a heading itself: the headings are
  // looked for in the check's order.
  std::size_t headings = 0;
  for (const auto& line : checked_lines("REJECTS", machine.file("REJECTS"))) {
    if (headings < problems.size() && line == heading_of(problems[headings])) {
      ++headings;
    } else {
      require(!holds_line_end_or_eof(line), "REJECTS line holds CR, LF or Ctrl-Z");
    }
  }
  if (headings != problems.size()) require(false, "REJECTS lacks the heading of " + problems[headings]);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const FuzzCase fuzz_case = split_fuzz_input(std::string_view(reinterpret_cast<const char*>(data), size));
  FakeMachine machine;
  const int status = run_case(machine, fuzz_case);
  check_end(machine, fuzz_case, status);
  if (end_of_input_board(machine) != nullptr) check_nothing_dropped_at_end(machine, fuzz_case, status);
  check_keep_going(fuzz_case);
  return 0;
}
