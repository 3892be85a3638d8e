// Guards the bundled sample: the whole program runs over it without an error
// screen, and every recipe in it is found and converted.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chow43/chow43.h"
#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::FakeMachine;

// The examples folder at the project root. From tests/splitter/sample_test.cpp, three parent_path
// calls reach the root. This relies on __FILE__ holding a path that still exists when the test
// runs.
const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

using Snapshot = std::vector<std::string>;

// Returns the first snapshot whose 1-based row contains text, or nullptr if none does. The pointer
// refers into snapshots and stays valid only while that vector is unchanged.
const Snapshot* snapshot_with(const std::vector<Snapshot>& snapshots, int row,
                              const std::string& text) {
  for (const Snapshot& snapshot : snapshots) {
    if (snapshot[static_cast<std::size_t>(row - 1)].find(text) != std::string::npos) {
      return &snapshot;
    }
  }
  return nullptr;
}

TEST(Sample, EveryRecipeIsFoundAndConverted) {
  FakeMachine machine;
  for (const char* name : {"SAMPLE.TXT", "CHOW.CFG"}) {
    machine.put_file(name, testing::read_bytes(kExamples / name));
  }
  // The file name and a carriage return answer the prompt for the input file.
  machine.keyboard.type("SAMPLE.TXT\r");

  ASSERT_EQ(machine.run(kChow43Name, kChow43FatalStatus, run_chow43), 0);

  const auto& snapshots = machine.display.snapshots_before_input;
  // The screen shown when the first phase reaches the end of the input. The counts are read from
  // it.
  const Snapshot* board = snapshot_with(snapshots, 2, "E.O.F. at Line");
  ASSERT_NE(board, nullptr) << "the run ended before the end of the input";
  struct BoardCount {
    int row;
    std::string start;
  };
  const BoardCount board_counts[] = {
      {3, " 2   Other   "}, {6, " 2   Larderly"}, {9, " 2   CompChef"}, {12, " 3   MealMast"},
      {15, " 2   MRS-Mast"}, {18, " 1   Griddle "}, {21, " 1   Vittles "},
  };
  for (const BoardCount& count : board_counts) {
    // The first 13 characters of a board row are a count followed by the intermediate file's name.
    EXPECT_EQ((*board)[count.row - 1].substr(0, 13), count.start) << "row " << count.row;
  }

  // The converter summary shown at its key wait.
  const Snapshot* converted = snapshot_with(snapshots, 19, "Press any key to Exit to DOS");
  ASSERT_NE(converted, nullptr);
  struct ConvertedCount {
    int row;
    std::string count;
  };
  const ConvertedCount converted_counts[] = {
      {5, "   2"}, {7, "   1"}, {9, "   2"}, {11, "   2"}, {13, "   2"}, {15, "   1"}, {17, "   1"},
  };
  for (const ConvertedCount& count : converted_counts) {
    // substr(21, 4) reads columns 22 to 25, where each converter's count stands right-aligned in
    // four characters beside its label.
    EXPECT_EQ((*converted)[count.row - 1].substr(21, 4), count.count) << "row " << count.row;
  }
}

}  // namespace
}  // namespace chow
