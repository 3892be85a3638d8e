/*
 * Runs whole programs through FakeMachine::run, which takes a module name, the status given here
 * for a fatal end (255), and a body that receives the Program. Cases cover a normal end,
 * Program::end inside the body, and a FileError escaping the body. For each, the tests check the
 * exit status, the files the run sequence closes, the last screen, the fatal report and its key
 * wait, and the single display end.
 */
#include "console/program.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::FakeMachine;

TEST(ProgramRun, ANormalEndClosesFilesLeftOpenAndGivesStatusZero) {
  FakeMachine machine;
  // The writer is held outside the body and never closed by it, so the written bytes can only have
  // reached the file when the run closed it.
  std::unique_ptr<TextWriter> left_open;
  const int status = machine.run("TESTPROG", 255, [&](Program& program) {
    left_open = program.files().create("OUT.TXT");
    left_open->write_line("alpha");
    left_open->write_line("beta");
    program.console().put_text("last screen");
  });
  EXPECT_EQ(status, 0);
  // Each written line ends in CR LF.
  EXPECT_EQ(machine.file("OUT.TXT"), "alpha\r\nbeta\r\n");
  EXPECT_EQ(machine.row(1).substr(0, 12), "last screen ");  // the last screen stays
  EXPECT_EQ(machine.display.ends, 1);
}

TEST(ProgramRun, AnEndInsideTheBodyStopsItThere) {
  FakeMachine machine;
  bool went_on = false;
  const int status = machine.run("TESTPROG", 255, [&](Program& program) {
    // end(0) does not return into the body, so went_on stays false and the status is the one
    // passed.
    program.end(0);
    went_on = true;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(went_on);
}

TEST(ProgramRun, AnEscapingFileErrorBecomesTheFatalReport) {
  struct ReportCase {
    const char* name;
    bool line_ended;  // the body's last text ended its line
  };
  // Whether the body's text left the cursor mid-row or at a row start, the report begins on row 6.
  // The mid-row case moves to a fresh row, while the line-ended case adds no extra blank row.
  for (const ReportCase c : {ReportCase{"mid-row", false}, ReportCase{"at a row start", true}}) {
    SCOPED_TRACE(c.name);
    FakeMachine machine;
    machine.keyboard.type("ab");  // typed ahead: must not answer the report
    std::unique_ptr<TextWriter> left_open;
    const int status = machine.run("TESTPROG", 255, [&](Program& program) {
      left_open = program.files().create("PART.TXT");
      left_open->write_line("written before the failure");
      Console& console = program.console();
      console.set_colours(14, 1);
      console.move_cursor(5, 1);
      if (c.line_ended) {
        console.put_line("Working");
      } else {
        console.put_text("Working");
      }
      throw FileError("File not found", "open RECIPES.TXT");
    });

    EXPECT_EQ(status, 255);
    const std::vector<std::string> expected_rows = {
        "Working",
        "File not found in module TESTPROG at address open RECIPES.TXT",
        "Hit any key to return to system",
        "",
    };
    const auto rows = machine.rows();
    // Rows 5-8, 0-based 4-7: the body's text, the report naming the error, the module and the
    // address text, the prompt, and a blank row.
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 8), expected_rows);
    // The report is written in the colours the body last set, 14 on 1.
    EXPECT_EQ(attr_at(machine.screen, 6, 1), 0x1E);
    // The report stood on the screen when the key wait began.
    ASSERT_EQ(machine.display.snapshots_before_input.size(), 1u);
    EXPECT_EQ(machine.display.snapshots_before_input[0][6].substr(0, 31),
              "Hit any key to return to system");
    // The typed-ahead keys were dropped; the one key read answered the wait.
    EXPECT_EQ(machine.keyboard.keys_left(), 0u);
    EXPECT_EQ(machine.keyboard.keys_read(), 1);
    // The key wait ends the prompt's line, leaving the cursor at the start of row 8.
    EXPECT_EQ(machine.screen.cursor().row, 8);
    EXPECT_EQ(machine.screen.cursor().column, 1);
    EXPECT_EQ(machine.file("PART.TXT"), "written before the failure\r\n");
    EXPECT_EQ(machine.display.ends, 1);
  }
}

}  // namespace
}  // namespace chow
