#pragma once
// What the first phase holds while it reads the input: the current line and
// the one recipe under way. The lines come from a line source, the results
// go to what the phase is given (a run's board and files, a check's tally),
// and problems to one handler.

#include <string_view>

#include "casing/casing.h"
#include "text/dos_text.h"
#include "splitter/line_source.h"
#include "splitter/phase_output.h"
#include "splitter/recipe_problem.h"

namespace chow {

/// Where the first phase goes after a capture: on with the recognition loop,
/// back to the recognition tests with the current line (the line that ended
/// the recipe may start the next one), or to the next file because a read
/// found the current one ended.
enum class Flow { kGoOn, kExamineAgain, kEndOfFile };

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

/// Writes positions 1 to count of the buffer, one line each, to the file,
/// advances the board for the group, and empties the buffer.
void write_recipe(RecipeBuffer& buffer, PhaseOutput& output, IntermediateFile file, BoardGroup group);

/// Thrown once a problem's handler has returned, to leave the capture under
/// way from wherever it stands: the recognition loop gives the capture up
/// and has its lines read again. Never leaves the first phase.
struct RecipeSkipped {};

/// The first phase's own state: the line under examination, the one recipe
/// under way, and what it is given to read from, write to and report to.
struct SplitterState {
  SplitterState(LineSource& source, PhaseOutput& output, ProblemHandler& problems, CasingFlags flags)
      : source(source), output(output), problems(problems), flags(flags) {}

  void set_capture_colour(int foreground) { output.set_capture_colour(foreground); }

  LineSource& source;
  PhaseOutput& output;
  ProblemHandler& problems;
  CasingFlags flags;

  CurrentLine current_line;
  /// Column (12 to 18) where the Meal-Master extract header was found.
  int anchor_column = 0;
  /// 1, 2 or 3: the Meal-Master extract layout chosen from the header.
  int mealmaster_layout = 0;
  // Only one capture runs at a time and each leaves its buffer empty, so the
  // formats share one buffer: nothing of a finished recipe is ever read again.
  RecipeBuffer buffer;
};

/// Reports the problem, with the file it is in and its first line, to the
/// handler. A run's
/// handler ends the program; after any other, the capture under way is
/// given up (RecipeSkipped).
[[noreturn]] void stop_on_problem(SplitterState& state, ErrorScreen screen, long long line, std::string_view format,
                                  std::string_view cause);

}  // namespace chow
