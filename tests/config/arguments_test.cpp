// chowcfg's command line: what the parser makes of it, and what the built
// program answers, prints and writes for it.
#include "config/arguments.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_machine.h"
#include "support/process.h"

namespace chow {
namespace {

using testing::folder_contents;
using testing::run_process;
using testing::TempDir;
using Words = std::vector<std::string>;

// The built chowcfg binary, found under the build directory that CHOW_BINARY_DIR names.
const std::string kChowcfg = std::string(CHOW_BINARY_DIR) + "/apps/chowcfg";

// "03" is refused because only the exact digits 1 to 5 name an option, and "--" ends the options
// so "5" is read as an operand. --version wins even behind the bad "9", leaving no error.
TEST(ChowcfgArguments, AtMostOneOptionFromOneToFive) {
  struct Case {
    Words arguments;
    Request request;
    std::optional<CasingFlags> option;
    std::string error;
  };
  const Case cases[] = {
      {{}, Request::kRun, std::nullopt, ""},
      {{"3"}, Request::kRun, CasingFlags{1, 0, 1}, ""},
      {{"--", "5"}, Request::kRun, CasingFlags{0, 0, 0}, ""},
      {{"6"}, Request::kUsageError, std::nullopt, "no option '6'; choose 1 to 5"},
      {{"03"}, Request::kUsageError, std::nullopt, "no option '03'; choose 1 to 5"},
      {{""}, Request::kUsageError, std::nullopt, "no option ''; choose 1 to 5"},
      {{"3", "4"}, Request::kUsageError, std::nullopt, "unexpected argument '4'"},
      {{"-3"}, Request::kUsageError, std::nullopt, "unknown option '-3'"},
      {{"9", "--version"}, Request::kVersion, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const ChowcfgCommand command = parse_chowcfg_arguments(c.arguments);
    const std::string spelled = ::testing::PrintToString(c.arguments);
    EXPECT_EQ(command.line.request, c.request) << spelled;
    EXPECT_EQ(command.line.error, c.error) << spelled;
    EXPECT_EQ(command.option, c.option) << spelled;
  }
}

std::string usage() { return std::string(kChowcfgUsage.usage); }
// A refusal as standard error shows it: program name and reason on one line, then the whole usage
// text.
std::string refusal(const std::string& reason) { return "chowcfg: " + reason + "\n" + usage(); }

// Every run starts with option 4's file, so a run that must not write can be checked by finding
// these bytes unchanged.
const std::string kOption4 = "0\r\n1\r\n0\r\n";

// Standard input holds a key the screen would take: none of these may read it.
TEST(ChowcfgCommandLine, AnswersOrWritesTheOptionWithoutDrawing) {
  struct Case {
    Words arguments;
    int status;
    std::string output;
    std::string errors;
    std::string options_file;
  };
  const Case cases[] = {
      {{"--help"}, 0, usage(), "", kOption4},
      {{"-h"}, 0, usage(), "", kOption4},
      {{"--version"}, 0, "chowcfg " CHOW_VERSION "\n", "", kOption4},
      {{"-V"}, 0, "chowcfg " CHOW_VERSION "\n", "", kOption4},
      {{"--x"}, 2, "", refusal("unknown option '--x'"), kOption4},
      {{"6"}, 2, "", refusal("no option '6'; choose 1 to 5"), kOption4},
      {{"3", "4"}, 2, "", refusal("unexpected argument '4'"), kOption4},
      {{"3"}, 0, "", "", "1\r\n0\r\n1\r\n"},
      {{"--", "1"}, 0, "", "", "1\r\n1\r\n0\r\n"},
  };
  for (const Case& c : cases) {
    const std::string spelled = ::testing::PrintToString(c.arguments);
    TempDir dir;
    testing::write_bytes(dir / "CHOW.CFG", kOption4);
    Words command = {kChowcfg};
    command.insert(command.end(), c.arguments.begin(), c.arguments.end());
    // "2" waits on standard input. No expected file holds option 2's bytes, so none of these runs
    // read that key.
    const auto ran = run_process(command, dir.path(), "2");
    EXPECT_EQ(ran.status, c.status) << spelled;
    EXPECT_EQ(ran.output, c.output) << spelled;
    EXPECT_EQ(ran.errors, c.errors) << spelled;
    // The folder must still hold only CHOW.CFG, so no run creates any other file.
    const std::map<std::string, std::string> expected = {{"CHOW.CFG", c.options_file}};
    EXPECT_EQ(folder_contents(dir.path()), expected) << spelled;
  }
}

}  // namespace
}  // namespace chow
