// What the built chow43 leaves when it is stopped by force, or meets a full
// disk, in a folder that still holds a larger earlier run's outputs: in each
// file it has created only a prefix of what it would have written, in
// MM2LDOUT the old records and a prefix of the new ones, and every file it
// had not reached as it was. Never a file that mixes the two runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "contract/phases.h"
#include "support/fake_machine.h"
#include "support/process.h"

namespace chow {
namespace {

namespace fs = std::filesystem;
using testing::contains;
using testing::ProcessResult;
using testing::run_process;
using testing::TempDir;

using Files = std::map<std::string, std::string>;
using Clock = std::chrono::steady_clock;

const std::string kChow43 = std::string(CHOW_BINARY_DIR) + "/apps/chow43";
const fs::path kExamples = fs::path(__FILE__).parent_path().parent_path().parent_path() / "examples";
constexpr auto kPatience = std::chrono::seconds(30);

std::vector<std::string> output_names() {
  std::vector<std::string> names(kIntermediateFileNames.begin(), kIntermediateFileNames.end());
  for (const ExportFile& file : kExportFiles) names.emplace_back(file.name);
  return names;
}

/// The sample, every kind of recipe in it, `copies` times over; `altered`
/// words change the recipes' text, so that no file of one archive is a
/// prefix of the other's.
std::string archive(int copies, bool altered) {
  std::string sample = testing::read_bytes(kExamples / "SAMPLE.TXT");
  for (std::size_t at = 0; altered && (at = sample.find("minutes", at)) != std::string::npos;) {
    sample.replace(at, 7, "MINUTES");
  }
  std::string text;
  for (int i = 0; i < copies; ++i) text += sample;
  return text;
}

Files outputs_in(const fs::path& folder) {
  Files files;
  for (const std::string& name : output_names()) {
    if (fs::is_regular_file(folder / name)) files[name] = testing::read_bytes(folder / name);
  }
  return files;
}

void prepare(const TempDir& folder, const Files& files, const std::string& input) {
  testing::write_bytes(folder / "CHOW.CFG", testing::read_bytes(kExamples / "CHOW.CFG"));
  for (const auto& [name, bytes] : files) testing::write_bytes(folder / name, bytes);
  if (!input.empty()) testing::write_bytes(folder / "INPUT.TXT", input);
}

bool is_prefix(const std::string& part, const std::string& whole) {
  return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

// Where the run is stopped, and which files it has not reached by then.
enum class Moment { kFirstPhase, kConversionWait, kConversion, kExitWait };
struct StopCase {
  const char* name;
  Moment moment;
  int signal_number;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.name; }

std::set<std::string> not_reached(Moment moment) {
  switch (moment) {
    case Moment::kFirstPhase:
    case Moment::kConversionWait: {
      std::set<std::string> names;
      for (const ExportFile& file : kExportFiles) names.emplace(file.name);
      return names;
    }
    case Moment::kConversion:  // the MRS converter, after CompuChef and both Meal-Master ones
      return {std::string(kOtherExportFile), std::string(kGriddleExportFile), std::string(kVittlesExportFile)};
    case Moment::kExitWait:
      return {};
  }
  return {};
}

/// A started chow43 with its keys from a pipe held by the test, killed when
/// the test leaves it running.
struct Child {
  pid_t id = -1;
  int screen = -1;
  int keys = -1;
  std::string shown;

  ~Child() {
    if (id > 0) {
      ::kill(id, SIGKILL);
      ::waitpid(id, nullptr, 0);
    }
    for (int fd : {screen, keys}) {
      if (fd >= 0) ::close(fd);
    }
  }

  /// Reads the screens printed at the program's waits until `text` shows.
  bool wait_for_screen(const std::string& text) {
    const auto deadline = Clock::now() + kPatience;
    while (!contains(shown, text)) {
      pollfd ready{screen, POLLIN, 0};
      if (Clock::now() > deadline || ::poll(&ready, 1, 100) < 0) return false;
      char bytes[4096];
      const ssize_t count = (ready.revents & (POLLIN | POLLHUP)) ? ::read(screen, bytes, sizeof bytes) : -1;
      if (count == 0) return false;
      if (count > 0) shown.append(bytes, static_cast<std::size_t>(count));
    }
    return true;
  }

  void press_key() { ASSERT_EQ(::write(keys, "\n", 1), 1); }

  /// Ends it by `signal_number`; true when that is what ended it.
  bool stop(int signal_number) {
    ::kill(id, signal_number);
    int status = 0;
    const pid_t waited = ::waitpid(id, &status, 0);
    id = -1;
    return waited > 0 && WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
  }
};

/// Opens the writing end of a FIFO once the program has opened it for
/// reading; -1 when it never does.
int open_when_read(const fs::path& fifo) {
  const auto deadline = Clock::now() + kPatience;
  while (Clock::now() < deadline) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      ::fcntl(fd, F_SETFL, 0);
      return fd;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

/// Writes `bytes` into the FIFO and waits until the program has read them
/// all: it is then in the middle of its work, waiting for more.
bool feed_and_wait_until_taken(int fifo, const std::string& bytes) {
  if (::write(fifo, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return false;
  const auto deadline = Clock::now() + kPatience;
  for (int left = 1; left > 0;) {
    if (::ioctl(fifo, FIONREAD, &left) != 0 || Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

/// The runs every test here compares with, made once.
struct Runs {
  std::string new_input = archive(100, false);
  /// What a run over a larger, other archive left.
  Files old_outputs;
  /// The run over the new input in a folder holding those, let finish.
  Files full;
};

Files finished_run(const std::string& input, const Files& before) {
  TempDir folder;
  prepare(folder, before, input);
  const ProcessResult result = run_process({kChow43, "INPUT.TXT"}, folder.path());
  EXPECT_EQ(result.status, 0) << result.output << result.errors;
  return outputs_in(folder.path());
}

const Runs& runs() {
  static const Runs made = [] {
    Runs runs;
    runs.old_outputs = finished_run(archive(300, true), {});
    runs.full = finished_run(runs.new_input, runs.old_outputs);
    return runs;
  }();
  return made;
}

class StoppedRun : public ::testing::TestWithParam<StopCase> {
 protected:
  void SetUp() override {
    // A program that dies takes the FIFO's reading end with it.
    ::sigaction(SIGPIPE, nullptr, &broken_pipe_before_);
    ::signal(SIGPIPE, SIG_IGN);
  }
  void TearDown() override { ::sigaction(SIGPIPE, &broken_pipe_before_, nullptr); }

  const std::string& new_input_ = runs().new_input;
  const Files& old_outputs_ = runs().old_outputs;
  const Files& full_ = runs().full;
  struct sigaction broken_pipe_before_ {};
};

TEST_P(StoppedRun, LeavesAPrefixOfTheNewRunInEachFileItReached) {
  const StopCase& c = GetParam();
  // Each old file is longer than the new one: left whole, or with its tail
  // behind new lines, it is no prefix of the new file.
  const std::string mealmaster(kMealMasterExportFile);
  for (const std::string& name : output_names()) {
    ASSERT_EQ(old_outputs_.count(name), 1u) << name;
    if (name != mealmaster) {
      ASSERT_GT(old_outputs_.at(name).size(), full_.at(name).size()) << name;
    }
  }

  TempDir folder;
  const bool input_from_fifo = c.moment == Moment::kFirstPhase;
  prepare(folder, old_outputs_, input_from_fifo ? std::string() : new_input_);
  if (input_from_fifo) {
    ASSERT_EQ(::mkfifo((folder / "INPUT.TXT").c_str(), 0644), 0);
  }
  int key_pipe[2];
  ASSERT_EQ(::pipe2(key_pipe, O_CLOEXEC), 0);
  Child child;
  child.keys = key_pipe[1];
  // No core file for an abort.
  const testing::StartedProcess started =
      testing::start_process({"sh", "-c", "ulimit -c 0; exec \"$0\" INPUT.TXT", kChow43}, folder.path(), key_pipe[0]);
  ::close(key_pipe[0]);
  child.id = started.id;
  child.screen = started.output;

  // Feeds the first half of `bytes` into the FIFO the program reads, then
  // stops the program there.
  const auto stop_half_way_through = [&](const fs::path& fifo_path, const std::string& bytes) {
    const int fifo = open_when_read(fifo_path);
    ASSERT_GE(fifo, 0) << fifo_path << " was never opened";
    EXPECT_TRUE(feed_and_wait_until_taken(fifo, bytes.substr(0, bytes.size() / 2)));
    const bool stopped = child.stop(c.signal_number);
    ::close(fifo);
    ASSERT_TRUE(stopped);
  };
  std::string skipped;  // an intermediate file the test took over as a FIFO
  switch (c.moment) {
    case Moment::kFirstPhase:
      stop_half_way_through(folder / "INPUT.TXT", new_input_);
      break;
    case Moment::kConversionWait:
      ASSERT_TRUE(child.wait_for_screen("Press ANY key to begin conversion")) << child.shown;
      ASSERT_TRUE(child.stop(c.signal_number));
      break;
    case Moment::kConversion: {
      ASSERT_TRUE(child.wait_for_screen("Press ANY key to begin conversion")) << child.shown;
      skipped = name_of(IntermediateFile::kMrsMast);
      fs::remove(folder / skipped);
      ASSERT_EQ(::mkfifo((folder / skipped).c_str(), 0644), 0);
      child.press_key();
      stop_half_way_through(folder / skipped, full_.at(skipped));
      break;
    }
    case Moment::kExitWait:
      ASSERT_TRUE(child.wait_for_screen("Press ANY key to begin conversion")) << child.shown;
      child.press_key();
      ASSERT_TRUE(child.wait_for_screen("Press any key to Exit to DOS")) << child.shown;
      ASSERT_TRUE(child.stop(c.signal_number));
      break;
  }

  if (HasFatalFailure()) return;  // the program was not stopped where it should be
  const std::set<std::string> untouched = not_reached(c.moment);
  for (const std::string& name : output_names()) {
    if (name == skipped) continue;
    SCOPED_TRACE(name);
    const std::string left = testing::read_bytes(folder / name);
    const std::string& old_bytes = old_outputs_.at(name);
    if (untouched.count(name) != 0) {
      EXPECT_EQ(left, old_bytes) << "a file the run had not reached was changed";
    } else if (name == mealmaster) {
      // Only appended to: the old records stay whole, the new ones follow.
      EXPECT_TRUE(is_prefix(old_bytes, left)) << left.size() << " bytes left of " << old_bytes.size();
      EXPECT_TRUE(is_prefix(left, full_.at(name))) << left.size() << " bytes left";
    } else {
      EXPECT_TRUE(is_prefix(left, full_.at(name))) << left.size() << " bytes left of " << old_bytes.size();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, StoppedRun,
    ::testing::Values(StopCase{"KilledInTheFirstPhase", Moment::kFirstPhase, SIGKILL},
                      StopCase{"KilledAtTheConversionWait", Moment::kConversionWait, SIGKILL},
                      StopCase{"KilledInTheConversion", Moment::kConversion, SIGKILL},
                      StopCase{"KilledAtTheExitWait", Moment::kExitWait, SIGKILL},
                      StopCase{"AbortedInTheFirstPhase", Moment::kFirstPhase, SIGABRT},
                      StopCase{"AbortedAtTheConversionWait", Moment::kConversionWait, SIGABRT},
                      StopCase{"AbortedInTheConversion", Moment::kConversion, SIGABRT},
                      StopCase{"AbortedAtTheExitWait", Moment::kExitWait, SIGABRT}),
    [](const auto& info) { return std::string(info.param.name); });

// A file size limit stands in for a full disk. Larger files of an earlier
// run take no room from the new one: the run stops where it stops in an
// empty folder, with the same screen and the same files, and the files it
// had not reached keep the old bytes.
TEST(FullDisk, OverLargerOldOutputsTheRunEndsAsInAnEmptyFolder) {
  const Runs& made = runs();
  // In blocks of 512 bytes: 64 KiB, less than several intermediate files.
  const std::string script = "trap '' XFSZ; ulimit -f 128; exec \"$0\" INPUT.TXT";
  Files left[2];
  ProcessResult results[2];
  for (int over_old : {0, 1}) {
    TempDir folder;
    prepare(folder, over_old ? made.old_outputs : Files{}, made.new_input);
    results[over_old] = run_process({"sh", "-c", script, kChow43}, folder.path());
    left[over_old] = outputs_in(folder.path());
  }
  const ProcessResult &empty_folder = results[0], &over_old = results[1];
  ASSERT_EQ(empty_folder.status, 255) << empty_folder.output;
  ASSERT_TRUE(contains(empty_folder.output, "Disk full")) << empty_folder.output;
  EXPECT_EQ(over_old.status, empty_folder.status);
  EXPECT_EQ(over_old.output, empty_folder.output);
  for (const std::string& name : output_names()) {
    SCOPED_TRACE(name);
    const bool written = left[0].count(name) != 0;
    EXPECT_EQ(left[1].at(name), written ? left[0].at(name) : made.old_outputs.at(name));
  }
}

}  // namespace
}  // namespace chow
