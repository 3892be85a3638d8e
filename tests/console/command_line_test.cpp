/*
 * Tests the shared command-line scanner and the early answers built on it. scan_command_line
 * splits arguments into options and operands against the program's own option list and spots help,
 * version and usage errors. answer_without_running turns that result into printed text and an exit
 * status, or into no status when the program should run.
 */
#include "console/command_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace chow {
namespace {

using Words = std::vector<std::string>;

// One scanner example: the arguments, the expected request and error, and the options and operands
// expected when the request is to run.
struct ScanCase {
  Words arguments;
  Request request;
  Words options;
  Words operands;
  std::string error;
};

void PrintTo(const ScanCase& c, std::ostream* out) {
  for (const std::string& argument : c.arguments) *out << "[" << argument << "]";
}

class ScanCommandLine : public ::testing::TestWithParam<ScanCase> {};

// "--own" is the only option the program declares. The split is checked only for kRun, as other
// requests are compared by request and error alone.
TEST_P(ScanCommandLine, SortsOptionsFromOperands) {
  const ScanCase& c = GetParam();
  const CommandLine command = scan_command_line(c.arguments, {"--own"});
  EXPECT_EQ(command.request, c.request);
  EXPECT_EQ(command.error, c.error);
  if (c.request == Request::kRun) {
    EXPECT_EQ(command.options, c.options);
    EXPECT_EQ(command.operands, c.operands);
  }
}

// "-" and "" are operands. After "--" every word is an operand, even "--help" or a second "--".
// The first help or version word decides, but an unknown option in front of it is an error.
// Bundles, "=" values and upper-case spellings are refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCommandLine,
    ::testing::Values(
        ScanCase{{}, Request::kRun, {}, {}, ""},
        ScanCase{{"A.TXT", "--own", "B"}, Request::kRun, {"--own"}, {"A.TXT", "B"}, ""},
        ScanCase{{"-"}, Request::kRun, {}, {"-"}, ""},
        ScanCase{{"", "x"}, Request::kRun, {}, {"", "x"}, ""},
        ScanCase{{"--", "--help", "-x", "--"}, Request::kRun, {}, {"--help", "-x", "--"}, ""},
        ScanCase{{"--own", "--", "--own"}, Request::kRun, {"--own"}, {"--own"}, ""},
        ScanCase{{"-h"}, Request::kHelp, {}, {}, ""},
        ScanCase{{"A.TXT", "--help", "--bad"}, Request::kHelp, {}, {}, ""},
        ScanCase{{"-V"}, Request::kVersion, {}, {}, ""},
        ScanCase{{"--version", "-h"}, Request::kVersion, {}, {}, ""},
        ScanCase{{"--bad", "--help"}, Request::kUsageError, {}, {}, "unknown option '--bad'"},
        ScanCase{{"-hV"}, Request::kUsageError, {}, {}, "unknown option '-hV'"},
        ScanCase{{"--help=all"}, Request::kUsageError, {}, {}, "unknown option '--help=all'"},
        ScanCase{{"--HELP"}, Request::kUsageError, {}, {}, "unknown option '--HELP'"}));

// No status means the program goes on running. Help and version go to standard output with status
// 0, while a refusal gives status 2 with the program name, the reason and then the usage on
// standard error.
TEST(AnswerWithoutRunning, HelpAndVersionOnStandardOutputAUsageErrorOnStandardError) {
  const ProgramUsage program{"prog", "Usage: prog [FILE]\n"};
  struct Case {
    CommandLine command;
    std::optional<int> status;
    std::string out;
    std::string err;
  };
  const Case cases[] = {
      {CommandLine{}, std::nullopt, "", ""},
      {CommandLine{Request::kHelp, {}, {}, ""}, 0, "Usage: prog [FILE]\n", ""},
      {CommandLine{Request::kVersion, {}, {}, ""}, 0, "prog " + std::string(program_version()) + "\n", ""},
      {refused(CommandLine{}, "unknown option '-x'"), 2, "", "prog: unknown option '-x'\nUsage: prog [FILE]\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(answer_without_running(c.command, program, out, err), c.status);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
  }
}

}  // namespace
}  // namespace chow
