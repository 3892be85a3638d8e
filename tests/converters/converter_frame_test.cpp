#include "converters/converter_frame.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

// A converter reduced to the frame: "START" opens a record, "END" writes it,
// "SKIP" drops the line behind it unread; anything else is copied.
constexpr ConverterSetup kToy{"TOYIN", "TOYOUT", 5, "Toy recipes converted"};

void convert_toy(Program& program) {
  ConverterFrame frame(program, kToy);
  std::string_view line;
  while (frame.next_line(line)) {
    if (line == "START") {
      frame.add_header();
    } else if (line == "END") {
      frame.write_record();
    } else if (line == "SKIP") {
      if (!frame.read_raw_line(line)) return;
    } else {
      frame.add(line);
    }
  }
}

std::string convert_toy_file(const std::string& bytes) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("TOYIN", bytes);
  EXPECT_EQ(run_converter(machine, convert_toy), 0);
  return machine.file("TOYOUT");
}

TEST(ConverterFrame, WritesEachRecordWithItsLeadInLines) {
  EXPECT_EQ(convert_toy_file(intermediate({"START", "a", "END", "between", "", "START", "b",
                                           "END", "after the last record"})),
            crlf({std::string(kHeader), "a", std::string(kEnd), "between", "",
                  std::string(kHeader), "b", std::string(kEnd)}));
}

TEST(ConverterFrame, NeverProcessesTheLastLine) {
  // Without the closing line the end line is the last one and is lost.
  EXPECT_EQ(convert_toy_file(crlf({"START", "a", "END"})), "");
  // A last line without a line end is the last line all the same.
  EXPECT_EQ(convert_toy_file("START\r\na\r\nEND"), "");
  EXPECT_EQ(convert_toy_file("START\r\na\r\nEND\r\nx"),
            crlf({std::string(kHeader), "a", std::string(kEnd)}));
}

TEST(ConverterFrame, EmptyOrUnendedFileWritesNothing) {
  EXPECT_EQ(convert_toy_file(""), "");
  EXPECT_EQ(convert_toy_file("\r\r\n"), "");
  EXPECT_EQ(convert_toy_file(intermediate({"START", "a", "b"})), "");
}

TEST(ConverterFrame, ARawReadThatFindsNoLineEndsTheConverter) {
  // The raw read may take the last line; the next read then finds nothing.
  EXPECT_EQ(convert_toy_file(crlf({"START", "a", "END", "START", "SKIP", "END"})),
            crlf({std::string(kHeader), "a", std::string(kEnd)}));
  EXPECT_EQ(convert_toy_file(crlf({"START", "a", "END", "START", "SKIP"})),
            crlf({std::string(kHeader), "a", std::string(kEnd)}));
}

// Lines are views into the reader's chunks: a file of several chunks puts
// the line behind which the reader must read on at every kind of place.
TEST(ConverterFrame, LinesStayWholeWhereTheReaderReadsOn) {
  std::vector<std::string> lines, expected;
  for (int record = 0; record < 6000; ++record) {
    const std::string text(static_cast<std::size_t>(record % 23), static_cast<char>('a' + record % 26));
    lines.insert(lines.end(), {"START", text, "END"});
    expected.insert(expected.end(), {std::string(kHeader), text, std::string(kEnd)});
  }
  EXPECT_EQ(convert_toy_file(intermediate(lines)), crlf(expected));
}

TEST(ConverterFrame, WritesRecordsLongerThanTwoHundredLinesWhole) {
  std::vector<std::string> lines{"START"};
  std::vector<std::string> expected{std::string(kHeader)};
  for (int index = 1; index <= 250; ++index) {
    lines.push_back("line " + std::to_string(index));
    expected.push_back("line " + std::to_string(index));
  }
  lines.push_back("END");
  expected.push_back(std::string(kEnd));
  // A short record after the long one must not carry its leftovers.
  for (const char* line : {"START", "short", "END"}) lines.push_back(line);
  for (std::string_view line : {kHeader, std::string_view("short"), kEnd}) {
    expected.emplace_back(line);
  }
  EXPECT_EQ(convert_toy_file(intermediate(lines)), crlf(expected));
}

TEST(ConverterFrame, ShowsLabelAndRightAlignedCountInWhiteOnBlue) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  std::vector<std::string> lines;
  for (int record = 0; record < 10; ++record) {
    lines.push_back("START");
    lines.push_back("END");
  }
  machine.put_file("TOYIN", intermediate(lines));
  run_converter(machine, convert_toy);
  std::string row = machine.row(5);
  EXPECT_EQ(row.substr(20, 7), "   10  ");  // columns 21 to 27
  EXPECT_EQ(row.substr(27, 21), "Toy recipes converted");
  const std::uint8_t white_on_blue = TextScreen::attribute_for(15, 1);
  for (int column : {22, 23, 24, 25, 28, 48}) {
    EXPECT_EQ(attr_at(machine.screen, 5, column), white_on_blue) << "column " << column;
  }
  // Each write ends its line.
  EXPECT_EQ(machine.screen.cursor().row, 6);
  EXPECT_EQ(machine.screen.cursor().column, 1);
}

TEST(ConverterFrame, CountGrowsInPlaceAndPastFourDigitsToTheLeft) {
  struct Case {
    int records;
    const char* columns_18_to_27;
  };
  for (const Case& c : {Case{1, "       1  "}, Case{2, "       2  "}, Case{10000, "   10000  "}}) {
    FakeMachine machine;
    machine.put_file("CHOW.CFG", "");
    std::string bytes;
    for (int record = 0; record < c.records; ++record) bytes += "START\r\nEND\r\n";
    machine.put_file("TOYIN", bytes + "\r\r\n");
    run_converter(machine, convert_toy);
    EXPECT_EQ(machine.row(5).substr(17, 10), c.columns_18_to_27) << c.records << " records";
  }
}

TEST(ConverterFrame, FileWithoutRecordsLeavesTheCountBlank) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("TOYIN", "\r\r\n");
  run_converter(machine, convert_toy);
  EXPECT_EQ(machine.row(5).substr(21, 4), "    ");
  EXPECT_EQ(machine.row(5).substr(27, 21), "Toy recipes converted");
  EXPECT_EQ(machine.file("TOYOUT"), "");
}

TEST(ConverterFrame, ExportFileIsCreatedAnew) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("TOYOUT", "an earlier run\r\n");
  machine.put_file("TOYIN", intermediate({"START", "END"}));
  run_converter(machine, convert_toy);
  EXPECT_EQ(machine.file("TOYOUT"), crlf({std::string(kHeader), std::string(kEnd)}));
}

TEST(ConverterFrame, LeavesItsFilesOpenForTheNextCloseOfAllFiles) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("TOYIN", intermediate({"START", "END"}));
  machine.run("CHOW43", 255, [](Program& program) {
    convert_toy(program);
    EXPECT_TRUE(program.files().is_open("TOYIN"));
    EXPECT_TRUE(program.files().is_open("TOYOUT"));
    program.files().close_all();
    EXPECT_FALSE(program.files().is_open("TOYOUT"));
  });
  EXPECT_EQ(machine.file("TOYOUT"), crlf({std::string(kHeader), std::string(kEnd)}));
}

// The export file's last lines reach the disk only when the run sequence
// closes all files, after the converter has returned; a full disk must still
// end the run with the fatal-error report.
TEST(ConverterFrame, ExportFileThatCannotBeWrittenIsAFatalError) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  machine.put_file("TOYIN", intermediate({"START", "a", "END", "START", "b", "END"}));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64, 64};
    setrlimit(RLIMIT_FSIZE, &limit);
    int status = run_converter(machine, convert_toy);
    bool reported = false;
    for (const std::string& row : machine.rows()) reported |= row.rfind("Disk full", 0) == 0;
    _exit(status == 255 && reported ? 0 : 1);
  }
  int child_status = 0;
  ASSERT_EQ(waitpid(child, &child_status, 0), child);
  EXPECT_TRUE(WIFEXITED(child_status) && WEXITSTATUS(child_status) == 0);
}

TEST(ConverterFrame, MissingIntermediateFileIsAFatalError) {
  FakeMachine machine;
  machine.put_file("CHOW.CFG", "");
  EXPECT_EQ(run_converter(machine, convert_toy), 255);
  EXPECT_NE(machine.rows()[0].find("File not found"), std::string::npos) << machine.rows()[0];
}

}  // namespace
}  // namespace chow::testing
