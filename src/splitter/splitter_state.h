#pragma once
// Everything the first phase of CHOW43 holds while it reads the input: the
// files, the current line and its counter, the board and the one recipe under
// way. It lives in one object so that the end of input can drop all of it at
// once before the conversions start.

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/program.h"
#include "contract/phases.h"
#include "casing/casing.h"
#include "platform/dos_text.h"
#include "platform/files.h"
#include "splitter/board.h"
#include "splitter/error_screens.h"

namespace chow {

/// Where the first phase goes after a capture: on with the recognition loop,
/// back to the recognition tests with the current line (the line that ended
/// the recipe may start the next one), or to the end of input because a read
/// found the input exhausted.
enum class Flow { kGoOn, kExamineAgain, kEndOfInput };

/// The lines of the recipe under way, positions counted from 1, held as the
/// bytes they are written as (each line followed by CR LF) so that a recipe
/// goes to its file in one piece. The bytes keep their capacity from recipe
/// to recipe, so a long input costs no allocation per line.
class RecipeBuffer {
 public:
  /// Captured lines a recipe may hold before its closing line(s).
  static constexpr int kCapacity = 200;

  int count() const { return count_; }
  /// Adds 1 to the fill count; the new position is stored with store().
  void open_position() { ++count_; }
  /// Sets the line at the position of the fill count, the last one opened.
  void store(std::string_view line) {
    // Nearly always the one position just opened takes its line.
    if (stored_ + 1 != count_) return store_at_other_fill(line);
    ++stored_;
    last_start_ = bytes_.size();
    bytes_.append(line);
  }
  /// open_position() and store() in one.
  void add(std::string_view line);
  /// Positions 1 to count, each line followed by CR LF.
  std::string_view lines() const { return bytes_.bytes(); }
  void clear() {
    count_ = 0;
    stored_ = 0;
    bytes_.clear();
  }

 private:
  void store_at_other_fill(std::string_view line);

  DosLines bytes_;
  /// Where the last stored position's line begins in bytes_: storing that
  /// position again replaces it.
  std::size_t last_start_ = 0;
  int count_ = 0;
  int stored_ = 0;
};

/// Writes positions 1 to count of the buffer, one line each, and empties it.
void write_recipe(RecipeBuffer& buffer, TextWriter& file);

/// The line under examination. Most lines are only looked at and stored, so
/// a line as read stays a view of the reader's bytes, valid until its next
/// read; a line that is rewritten gets bytes of its own first.
class CurrentLine {
 public:
  operator std::string_view() const { return owned_ ? std::string_view(text_) : read_; }
  std::size_t size() const { return std::string_view(*this).size(); }
  /// The line just read, left where the reader holds it.
  void refer_to(std::string_view read) {
    read_ = read;
    owned_ = false;
  }
  /// The line's own bytes, to be rewritten or replaced.
  std::string& text() {
    if (!owned_) {
      text_.assign(read_);
      owned_ = true;
    }
    return text_;
  }

 private:
  std::string_view read_;
  std::string text_;
  bool owned_ = false;
};

/// A recipe that would stop a run: the screen that would show, the line it
/// would name, and in words what is wrong.
struct RecipeProblem {
  ErrorScreen screen;
  long long line;
  std::string_view format;
  std::string_view cause;
};

/// Takes the problems of a check, which goes on past them.
class ProblemList {
 public:
  virtual ~ProblemList() = default;
  virtual void add(const RecipeProblem& problem) = 0;
};

/// Thrown in a check once a problem is listed: the recognition loop skips
/// the recipe and resumes behind its first line.
struct RecipeSkipped {};

/// An input line with its number, kept so that a check can read it again.
struct NumberedLine {
  long long number;
  std::string text;
};

struct SplitterState {
  explicit SplitterState(Program& program);

  TextWriter& file(IntermediateFile which) { return *files[static_cast<std::size_t>(which)]; }
  void set_capture_colour(int foreground) { console.set_colours(foreground, colour::kBlue); }

  Program& program;
  Console& console;
  ProgressBoard board;
  std::unique_ptr<TextReader> input;
  std::array<std::unique_ptr<TextWriter>, kIntermediateFileCount> files;
  CasingFlags flags;

  CurrentLine current_line;
  long long line_counter = 0;
  /// The input line number of the recipe under way's first line: what its
  /// error screen names when the input ends inside it.
  long long recipe_first_line = 0;
  /// Column (12 to 18) where the Meal-Master extract header was found.
  int anchor_column = 0;
  /// 1, 2 or 3: the Meal-Master extract layout chosen from the header.
  int mealmaster_layout = 0;
  // Only one capture runs at a time and each leaves its buffer empty, so the
  // formats share one buffer: nothing of a finished recipe is ever read again.
  RecipeBuffer buffer;

  // A check (nullptr in a run) lists each problem instead of stopping, and
  // reads the lines of a skipped recipe again behind its first line; so it
  // keeps the lines of the recipe under way as they were read.
  ProblemList* problems = nullptr;
  bool capturing = false;
  std::vector<NumberedLine> lines_of_recipe;
  std::deque<NumberedLine> lines_to_read_again;
};

/// Shows the problem's error screen, which ends the run; in a check, lists
/// it and throws RecipeSkipped.
[[noreturn]] void stop_on_problem(SplitterState& state, const RecipeProblem& problem);

}  // namespace chow
