// chow43 --keep-going on the generated inputs the check is held against,
// whole and split into two files: it writes the recipes the check counts,
// sets aside the ones it lists, and REJECTS holds exactly the lines of
// their stretches that no written recipe took. Which lines those are is
// found without the keep-going run: by checks of the beginnings of the
// input with the set-aside lines taken out, which must run through plainly
// to the same files.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "check_results.h"
#include "chow43_rig.h"
#include "generated_inputs.h"
#include "splitter/split_input.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::crlf;
using testing::format_headed_by;
using testing::kTakenOut;
using Lines = std::vector<std::string>;

struct InputFile {
  std::string name;
  Lines lines;
};
using Inputs = std::vector<InputFile>;

std::vector<std::string> names_of(const Inputs& inputs) {
  std::vector<std::string> names;
  for (const InputFile& input : inputs) names.push_back(input.name);
  return names;
}

const InputFile& file_named(const Inputs& inputs, const std::string& name) {
  return *std::find_if(inputs.begin(), inputs.end(), [&name](const InputFile& input) { return input.name == name; });
}

void put_inputs(Chow43Rig& rig, const Inputs& inputs) {
  for (const InputFile& input : inputs) rig.machine.put_file(input.name, crlf(input.lines));
}

Lines lines_of(const std::string& bytes) {
  Lines lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "not made of CR LF lines: " << bytes;
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

const TextScreen* end_of_input_board(const Chow43Rig& rig) {
  for (const TextScreen& screen : rig.waits.screens) {
    if (testing::screen_rows(screen)[22].find("Press ANY key to begin conversion") != std::string::npos) return &screen;
  }
  return nullptr;
}

/// Every file the run left in the folder but its inputs and REJECTS.
std::map<std::string, std::string> files_written(const Chow43Rig& rig, const Inputs& inputs) {
  std::map<std::string, std::string> files = testing::folder_contents(rig.machine.dir.path());
  for (const InputFile& input : inputs) files.erase(input.name);
  files.erase("REJECTS");
  return files;
}

const std::string kHeading = ":: chow43: ";

/// A broken recipe in REJECTS: its heading, read back, and the place in its
/// file of each line below it.
struct SetAside {
  std::string file;
  long long line = 0;
  std::string cause;
  std::string format;
  std::vector<std::size_t> indices;
};

std::optional<SetAside> read_heading(const std::string& heading) {
  const std::size_t file_end = heading.find(':', kHeading.size());
  const std::size_t line_end = heading.find(": ", file_end + 1);
  const std::size_t format_end = heading.find(" recipe: ", line_end);
  if (format_end == std::string::npos) return std::nullopt;
  SetAside set_aside;
  set_aside.file = heading.substr(kHeading.size(), file_end - kHeading.size());
  set_aside.line = std::stoll(heading.substr(file_end + 1, line_end - file_end - 1));
  set_aside.format = heading.substr(line_end + 2, format_end - line_end - 2);
  set_aside.cause = heading.substr(format_end + 9);
  return set_aside;
}

/// REJECTS read back onto the inputs: every line under a heading is found in
/// the file the heading names (the lines are unique), behind the line found
/// before it.
std::vector<SetAside> read_rejects(const Lines& rejects, const Inputs& inputs) {
  std::vector<SetAside> found;
  std::map<std::string, std::map<std::string, std::size_t>> index_in_file;
  for (const InputFile& input : inputs) {
    for (std::size_t index = 0; index < input.lines.size(); ++index) index_in_file[input.name][input.lines[index]] = index;
  }
  std::map<std::string, std::size_t> next_in_file;
  for (const std::string& line : rejects) {
    if (line.starts_with(kHeading)) {
      const std::optional<SetAside> heading = read_heading(line);
      if (!heading || !index_in_file.contains(heading->file)) {
        ADD_FAILURE() << "a heading of no input: " << line;
        return {};
      }
      found.push_back(*heading);
      continue;
    }
    if (found.empty()) {
      ADD_FAILURE() << "a line before the first heading: " << line;
      return {};
    }
    SetAside& set_aside = found.back();
    const auto& lines = index_in_file[set_aside.file];
    const auto at = lines.find(line);
    if (at == lines.end() || at->second < next_in_file[set_aside.file]) {
      ADD_FAILURE() << "\"" << line << "\" is no line of " << set_aside.file << " behind the ones before it";
      return {};
    }
    set_aside.indices.push_back(at->second);
    next_in_file[set_aside.file] = at->second + 1;
  }
  return found;
}

bool is_mealmaster_header(const std::string& line) { return format_headed_by(line) == "Meal-Master"; }

/// The number of the last line the broken recipe's capture read, from the
/// heading and the recipe's first line; nullopt where the two do not fit
/// together.
std::optional<long long> problem_line(const SetAside& set_aside, long long first, long long last_of_file) {
  const std::string& cause = set_aside.cause;
  const long long named = set_aside.line;
  if (cause == "no end line before the end of the file" && named == first) return last_of_file;
  if (cause == "a header one column to the right" && named == first) return named;
  // Counted back from the line that did not fit; where the capture put an
  // empty line behind the header, the line before the header is named.
  if (cause == "no end line within 200 lines" && (named == first || named + 1 == first)) return named + 200;
  if ((cause == "a tear line before the end line" || cause == "text in column 1 or 2") && named > first) return named;
  return std::nullopt;
}

/// The first lines of an input as a file, in memory: a test checks
/// thousands of them.
class FirstLines final : public FileSystem {
 public:
  FirstLines(const Lines& lines, std::size_t count, const std::optional<std::string>& behind) {
    for (std::size_t index = 0; index < count; ++index) views_.push_back(lines[index]);
    if (behind) views_.push_back(*behind);
  }
  std::unique_ptr<TextReader> open_for_reading(std::string_view, LineEnds) override {
    return std::make_unique<Reader>(views_);
  }
  std::unique_ptr<TextWriter> create(std::string_view name) override { throw FileError("not here", std::string(name)); }
  std::unique_ptr<TextWriter> open_for_append(std::string_view name) override { return create(name); }
  bool is_open(std::string_view) override { return false; }
  bool same_file(std::string_view, std::string_view) override { return false; }
  void close_all() override {}
  DirectoryListing list_directory() override { return {}; }
  void remove(std::string_view) override {}

 private:
  class Reader final : public TextReader {
   public:
    explicit Reader(const std::vector<std::string_view>& lines) : lines_(lines) {}

   protected:
    bool split_more_lines() override {
      if (split_ || lines_.empty()) return false;
      split_ = true;
      next_line_ = lines_.data();
      end_of_lines_ = lines_.data() + lines_.size();
      return true;
    }

   private:
    const std::vector<std::string_view>& lines_;
    bool split_ = false;
  };

  std::vector<std::string_view> views_;
};

class CutOffAtTheEnd final : public ProblemHandler {
 public:
  void handle(const RecipeProblem& problem) override {
    cut_off |= problem.cause == "no end line before the end of the file";
  }
  bool goes_on() const override { return true; }
  bool cut_off = false;
};

/// The recipes of an input that stops no run, line by line. After its first
/// k lines a recipe is open where a check of those lines alone finds one cut
/// off by the end of the file.
class RecipesOfAGoodInput {
 public:
  explicit RecipesOfAGoodInput(Lines lines) : lines_(std::move(lines)) {}

  bool in_recipe(std::size_t index) { return open_after(index) || open_after(index + 1) || starts(index); }

  /// Whether a capture begins at the line and is written.
  bool starts(std::size_t index) {
    const bool heads = !format_headed_by(lines_[index]).empty();
    if (!open_after(index)) {
      if (open_after(index + 1)) return heads;
      // A Griddle header is open only once its second row is read; the
      // second row heads nothing.
      return heads && index + 1 < lines_.size() && open_after(index + 2) &&
             format_headed_by(lines_[index + 1]).empty();
    }
    // A header that ends an importable Meal-Master recipe starts the next
    // one: the capture open before it ends on the line that stands in for
    // a header.
    return is_mealmaster_header(lines_[index]) && open_after(index + 1) && !open_with(index, kTakenOut);
  }

 private:
  bool open_after(std::size_t count) {
    const auto known = open_.find(count);
    if (known != open_.end()) return known->second;
    return open_[count] = open_with(count, std::nullopt);
  }

  bool open_with(std::size_t count, const std::optional<std::string>& behind) {
    FirstLines files(lines_, count, behind);
    CutOffAtTheEnd problems;
    check_input(files, "PART.TXT", problems);
    return problems.cut_off;
  }

  Lines lines_;
  std::map<std::size_t, bool> open_;
};

/// What one input showed, for the mix to be judged by.
struct Seen {
  bool set_aside = false;
  bool written_inside_a_stretch = false;
  bool header_of_both = false;
};

/// A file with its set-aside lines taken out. A Meal-Master header that
/// ends a recipe without a footer and starts a broken one belongs to both:
/// in its place stands a line that ends that recipe as the header does and
/// starts none (where no recipe is open, it is chatter).
struct Remainder {
  Lines lines;
  /// For each line of the input: where it stands in `lines`, if it does.
  std::vector<std::optional<std::size_t>> place;
};

Remainder without_set_aside(const Lines& lines, const std::set<std::size_t>& set_aside) {
  Remainder remainder;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const bool taken_out = set_aside.contains(index);
    if (taken_out && !is_mealmaster_header(lines[index])) {
      remainder.place.push_back(std::nullopt);
      continue;
    }
    remainder.place.push_back(remainder.lines.size());
    remainder.lines.push_back(taken_out ? kTakenOut : lines[index]);
  }
  return remainder;
}

// Walks the file as REJECTS must read it: from a broken recipe's first line
// every line no written recipe took, up to the first line behind the
// problem's line that starts a recipe; a broken recipe starting inside the
// stretch carries it on to its own problem's line.
void expect_stretches_set_aside(const InputFile& input, const std::vector<SetAside>& set_asides,
                                const std::set<std::size_t>& found, RecipesOfAGoodInput& recipes,
                                const Remainder& remainder, Seen& seen) {
  std::map<std::size_t, long long> problem_line_by_first;
  for (const SetAside& set_aside : set_asides) {
    if (set_aside.file != input.name || set_aside.indices.empty()) continue;
    const std::size_t first = set_aside.indices.front();
    EXPECT_EQ(format_headed_by(input.lines[first]), set_aside.format)
        << "the line under the heading heads no " << set_aside.format << " recipe: " << input.lines[first];
    const std::optional<long long> read_to = problem_line(set_aside, static_cast<long long>(first) + 1,
                                                          static_cast<long long>(input.lines.size()));
    if (!read_to) {
      ADD_FAILURE() << input.name << ":" << set_aside.line << " " << set_aside.cause << " for a recipe from line "
                    << first + 1;
      return;
    }
    problem_line_by_first[first] = *read_to;
  }
  const auto written = [&](std::size_t index) {
    return remainder.place[index] && recipes.in_recipe(*remainder.place[index]);
  };
  std::vector<std::size_t> expected;
  bool in_stretch = false;
  long long read_to = 0;
  for (std::size_t index = 0; index < input.lines.size(); ++index) {
    const long long number = static_cast<long long>(index) + 1;
    if (const auto first = problem_line_by_first.find(index); first != problem_line_by_first.end()) {
      read_to = in_stretch ? std::max(read_to, first->second) : first->second;
      in_stretch = true;
      expected.push_back(index);
      seen.header_of_both |= written(index);
      continue;
    }
    if (!in_stretch) continue;
    if (number > read_to && remainder.place[index] && recipes.starts(*remainder.place[index])) {
      in_stretch = false;
    } else if (written(index)) {
      seen.written_inside_a_stretch = true;
    } else {
      expected.push_back(index);
    }
  }
  const std::vector<std::size_t> actual(found.begin(), found.end());
  EXPECT_EQ(actual, expected) << "lines of " << input.name << " (counted from 0) set aside and expected";
}

// Every property of one keep-going run over `inputs`.
void expect_keep_going_holds(const Inputs& inputs, Seen& seen) {
  Chow43Rig rig;
  put_inputs(rig, inputs);
  const testing::CheckResult listing = testing::check(rig, names_of(inputs));
  const int status = rig.run_request({names_of(inputs), true});

  // The recipes written are the ones the check counts, the ones set aside
  // the problems it lists, in its words.
  Lines problems;
  std::vector<long long> counted(7, 0);
  for (const std::string& line : listing.lines) {
    if (line.find(": error: ") != std::string::npos) {
      problems.push_back(line);
      continue;
    }
    const std::vector<std::string> counts = testing::summary_counts(line);
    for (std::size_t group = 0; group < counts.size(); ++group) counted.at(group) += std::stoll(counts[group]);
  }
  ASSERT_EQ(listing.lines.size(), problems.size() + inputs.size()) << "a summary per file";
  seen.set_aside |= !problems.empty();
  EXPECT_EQ(status, problems.empty() ? 0 : 1);
  std::string errors;
  Lines headings;
  for (const std::string& problem : problems) {
    errors += "chow43: " + problem + "\n";
    std::string heading = kHeading + problem;
    headings.push_back(heading.replace(heading.find(": error: "), 9, ": "));
  }
  if (!problems.empty()) {
    errors += "chow43: " + std::to_string(problems.size()) + (problems.size() == 1 ? " recipe" : " recipes") +
              " set aside in REJECTS\n";
  }
  EXPECT_EQ(rig.errors, errors);
  const TextScreen* board = end_of_input_board(rig);
  ASSERT_NE(board, nullptr) << "no end of input";
  std::vector<long long> shown;
  for (const std::string& count : testing::board_counts(*board)) shown.push_back(std::stoll(count));
  EXPECT_EQ(shown, counted) << "board counts and the check's";
  ASSERT_EQ(rig.has_file("REJECTS"), !problems.empty());

  const Lines rejects = problems.empty() ? Lines() : lines_of(rig.file("REJECTS"));
  Lines headings_written;
  std::copy_if(rejects.begin(), rejects.end(), std::back_inserter(headings_written),
               [](const std::string& line) { return line.starts_with(kHeading); });
  EXPECT_EQ(headings_written, headings);

  // REJECTS read back onto the inputs; no line of it stands in a file the
  // run wrote (the serial is kept wherever a line is kept).
  const std::vector<SetAside> set_asides = read_rejects(rejects, inputs);
  if (::testing::Test::HasFailure()) return;
  const std::map<std::string, std::string> written = files_written(rig, inputs);
  std::map<std::string, std::set<std::size_t>> found;
  for (const SetAside& set_aside : set_asides) {
    EXPECT_FALSE(set_aside.indices.empty()) << "nothing under the heading of " << set_aside.file << ":"
                                            << set_aside.line;
    for (std::size_t index : set_aside.indices) {
      found[set_aside.file].insert(index);
      const std::string& line = file_named(inputs, set_aside.file).lines[index];
      if (!line.ends_with('#')) continue;
      const std::string serial = line.substr(line.rfind(" #") + 1);
      for (const auto& [name, bytes] : written) {
        EXPECT_EQ(bytes.find(serial), std::string::npos) << "\"" << line << "\" set aside and written in " << name;
      }
    }
  }

  // The rest of the input runs through without the option to the same
  // files, and the stretches are what it leaves over.
  Inputs rest;
  std::vector<Remainder> remainders;
  for (const InputFile& input : inputs) {
    remainders.push_back(without_set_aside(input.lines, found[input.name]));
    rest.push_back({input.name, remainders.back().lines});
  }
  Chow43Rig plain;
  put_inputs(plain, rest);
  EXPECT_EQ(testing::check(plain, names_of(rest)).lines.size(), rest.size()) << "problems left in the rest";
  EXPECT_EQ(plain.run_request({names_of(rest), false}), 0);
  EXPECT_EQ(plain.errors, "");
  EXPECT_EQ(files_written(plain, rest), written) << "the rest run without the option";
  if (::testing::Test::HasFailure()) return;

  for (std::size_t file = 0; file < inputs.size(); ++file) {
    RecipesOfAGoodInput recipes(remainders[file].lines);
    expect_stretches_set_aside(inputs[file], set_asides, found[inputs[file].name], recipes, remainders[file], seen);
  }
}

TEST(KeepGoingGenerated, HoldsAgainstTheCheckAndAPlainRunOnGeneratedInputs) {
  std::mt19937 random(20261212);
  std::mt19937 cuts(4);
  const int rounds = 300;
  int set_aside = 0, written_inside = 0, header_of_both = 0;
  for (int round = 0; round < rounds; ++round) {
    const Lines lines = testing::with_serials(testing::generated_input(random));
    ASSERT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size()) << "lines not unique";
    const auto cut = lines.begin() + static_cast<long>(cuts() % (lines.size() + 1));
    Seen seen;
    for (const Inputs& inputs : {Inputs{{"IN.TXT", lines}},
                                 Inputs{{"IN1.TXT", Lines(lines.begin(), cut)}, {"IN2.TXT", Lines(cut, lines.end())}}}) {
      SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(inputs.size()) + " files");
      expect_keep_going_holds(inputs, seen);
      if (::testing::Test::HasFailure()) return;
    }
    set_aside += seen.set_aside ? 1 : 0;
    written_inside += seen.written_inside_a_stretch ? 1 : 0;
    header_of_both += seen.header_of_both ? 1 : 0;
  }
  // Every part of the comparison must be made.
  EXPECT_GT(set_aside, rounds / 5);
  EXPECT_LT(set_aside, rounds - rounds / 5);
  EXPECT_GT(written_inside, rounds / 20);
  EXPECT_GT(header_of_both, 0);
}

}  // namespace
}  // namespace chow
