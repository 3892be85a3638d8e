// chow43's command line: what the parser makes of it, and what the built
// program answers, prints and touches for it.
#include "chow43/arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fake_machine.h"
#include "support/process.h"

namespace chow {
namespace {

using testing::contains;
using testing::folder_contents;
using testing::run_process;
using testing::TempDir;
using Words = std::vector<std::string>;

// Path of the built program; every process test below runs this file with the test's temporary
// folder as its working directory.
const std::string kChow43 = std::string(CHOW_BINARY_DIR) + "/apps/chow43";
// Three parent steps lead from this source file up to the folder that holds the examples folder,
// whose SAMPLE.TXT and CHOW.CFG SetUp copies.
const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

// Checks parse_chow43_arguments on its own, without starting a process. Each row gives the words
// and what the parser must make of them. For example, after "--" the word "-k" is an operand, but
// "-k" after a file name still turns keep-going on.
TEST(Chow43Arguments, AFileToRunOnOrFilesToCheck) {
  struct Case {
    Words arguments;
    Request request;
    bool check;
    Words operands;
    std::string error;
    // Defaults to false so that most rows can leave it out.
    bool keep_going = false;
  };
  const Case cases[] = {
      {{}, Request::kRun, false, {}, ""},
      {{"A,B.TXT"}, Request::kRun, false, {"A,B.TXT"}, ""},
      {{"--", "-odd.txt"}, Request::kRun, false, {"-odd.txt"}, ""},
      {{"A.TXT", "B.TXT"}, Request::kRun, false, {"A.TXT", "B.TXT"}, ""},
      {{"--keep-going", "A.TXT", "B.TXT"}, Request::kRun, false, {"A.TXT", "B.TXT"}, "", true},
      {{"A.TXT", "-k"}, Request::kRun, false, {"A.TXT"}, "", true},
      {{"-k"}, Request::kRun, false, {}, "", true},
      {{"--", "-k"}, Request::kRun, false, {"-k"}, ""},
      {{"--check", "A.TXT", "B.TXT"}, Request::kRun, true, {"A.TXT", "B.TXT"}, ""},
      {{"A.TXT", "--check", "B.TXT"}, Request::kRun, true, {"A.TXT", "B.TXT"}, ""},
      {{"--check"}, Request::kUsageError, true, {}, "--check needs a file to check"},
      {{"--check", "-k", "A.TXT"}, Request::kUsageError, true, {}, "--check does not go with --keep-going"},
      {{"--check", "--help"}, Request::kHelp, false, {}, ""},
      {{"-c", "A.TXT"}, Request::kUsageError, false, {}, "unknown option '-c'"},
  };
  for (const Case& c : cases) {
    const CommandLine command = parse_chow43_arguments(c.arguments);
    // Spells out the argument list so that a failing row names its own input.
    const std::string spelled = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command.request, c.request) << spelled;
    EXPECT_EQ(command.error, c.error) << spelled;
    // Check, operands and keep-going are compared only for kRun rows. A help row such as
    // {"--check", "--help"} lists check as false, and that value is never tested.
    if (c.request == Request::kRun) {
      EXPECT_EQ(command.has(kCheckOption), c.check) << spelled;
      EXPECT_EQ(command.operands, c.operands) << spelled;
      EXPECT_EQ(keeps_going(command), c.keep_going) << spelled;
    }
  }
}

std::string usage() { return std::string(kChow43Usage.usage); }
// A refused command line prints "chow43: ", the reason and a newline, then the whole usage text.
// For example, refusal("unknown option '--x'") is what --x must write to standard error.
std::string refusal(const std::string& reason) { return "chow43: " + reason + "\n" + usage(); }

class Chow43CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Puts the two example files in the folder so that the tests can see whether the program
    // reads, changes or adds files.
    for (const char* name : {"SAMPLE.TXT", "CHOW.CFG"}) std::filesystem::copy_file(kExamples / name, dir / name);
  }
  // Members are built before SetUp runs, so the folder already exists when the copies are made.
  TempDir dir;
};

// None of these may draw a screen, read a key or touch a file: standard
// input is left unread (a run would end its key waits on it and go on).
TEST_F(Chow43CommandLine, AnswersWithoutRunningAndTouchesNothing) {
  struct Case {
    Words arguments;
    int status;
    std::string output;
    std::string errors;
  };
  // Help and version exit with status 0 and print to standard output. Usage errors exit with
  // status 2 and send the refusal to standard error. Help still wins when a file name comes before
  // it.
  const Case cases[] = {
      {{"--help"}, 0, usage(), ""},
      {{"-h"}, 0, usage(), ""},
      {{"SAMPLE.TXT", "--help"}, 0, usage(), ""},
      {{"--version"}, 0, "chow43 " CHOW_VERSION "\n", ""},
      {{"-V"}, 0, "chow43 " CHOW_VERSION "\n", ""},
      {{"--x"}, 2, "", refusal("unknown option '--x'")},
      {{"--check"}, 2, "", refusal("--check needs a file to check")},
      {{"--check", "--keep-going", "SAMPLE.TXT"}, 2, "", refusal("--check does not go with --keep-going")},
  };
  // Taken once before all the cases, so every case must leave the folder as SetUp made it.
  const auto before = folder_contents(dir.path());
  for (const Case& c : cases) {
    Words command = {kChow43};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    // Standard input holds an answer to the input-file prompt. A run that started by mistake would
    // therefore go on and show up in the output or in the files, instead of hanging.
    const auto ran = run_process(command, dir.path(), "SAMPLE.TXT\n");
    const std::string spelled = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(ran.status, c.status) << spelled;
    EXPECT_EQ(ran.output, c.output) << spelled;
    EXPECT_EQ(ran.errors, c.errors) << spelled;
    EXPECT_EQ(folder_contents(dir.path()), before) << spelled;
  }
}

// However the check turns out, it writes nothing and draws no screen.
TEST_F(Chow43CommandLine, CheckNamesAFileItCannotReadAndWritesNothing) {
  const auto before = folder_contents(dir.path());
  const auto ran = run_process({kChow43, "--check", "MISSING.TXT"}, dir.path());
  EXPECT_EQ(ran.status, 2);
  EXPECT_TRUE(contains(ran.errors, "MISSING.TXT")) << ran.errors;
  // The prompt appears only if the interactive run starts, so its absence shows that the check
  // never got that far.
  EXPECT_FALSE(contains(ran.output, "What is the name of the Input File?")) << ran.output;
  EXPECT_EQ(folder_contents(dir.path()), before);
}

TEST_F(Chow43CommandLine, AfterTwoDashesEveryArgumentIsTheInputFile) {
  const auto before = folder_contents(dir.path());
  const auto ran = run_process({kChow43, "--", "--help"}, dir.path());
  // After "--", the word "--help" is taken as the input file's name. The run starts, cannot open
  // the file and ends with status 255. Its message goes to standard output, and standard error
  // stays empty.
  EXPECT_EQ(ran.status, 255);
  EXPECT_TRUE(contains(ran.output, "File not found in module CHOW43 at address open --help")) << ran.output;
  EXPECT_EQ(ran.errors, "");
  EXPECT_EQ(folder_contents(dir.path()), before);
}

}  // namespace
}  // namespace chow
