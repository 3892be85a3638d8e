#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "files/dos_reader.h"
#include "support/fake_machine.h"

namespace chow {
namespace {

using chow::testing::TempDir;
using chow::testing::write_bytes;

struct ReaderCase {
  std::string bytes;
  std::vector<std::string> lines;
};

const ReaderCase kDosCases[] = {
    {"A\rB\r", {"A", "B"}},
    {"A\r\nB\r\n", {"A", "B"}},
    {"X\r\n\r\r\n", {"X", "", ""}},  // the closing line of a file written by the splitter
    {"A\r\r\n", {"A", ""}},
    {"\r", {""}},
    {"\r\n", {""}},
    {"A\r\nB", {"A", "B"}},
    {"A\nB\n", {"A", "B"}},
    {"A\nB", {"A", "B"}},
    {"\n\n", {"", ""}},
    {"A\r\nB\nC\r\n", {"A", "B\nC"}},  // a lone line feed in a DOS file is text
    {"A\r\n\nB\r\n", {"A", "\nB"}},
    {"AAAA\nBBBB\nCC\r\n", {"AAAA\nBBBB\nCC"}},  // the carriage return decides, however late
    {"A\nB\x1a\r\nC\r\n", {"A", "B"}},            // the mark comes first: line feed file
    {"A\r\nB\x1a" "C\r\n", {"A", "B"}},
    {"A\r\n\x1a" "B\r\n", {"A"}},
    {"A\r\n\x1a", {"A"}},
    {"\x1a" "A\r\n", {}},
    {"", {}},
    // Line ends are looked for 64 bytes at a time: a CR LF pair split by a
    // block border, and line ends on either side of one.
    {std::string(63, 'a') + "\r\nB\r\n", {std::string(63, 'a'), "B"}},
    {std::string(64, 'a') + "\r\n" + std::string(62, 'b') + "\r\n", {std::string(64, 'a'), std::string(62, 'b')}},
    {std::string(200, 'a') + "\r\n\r\nB", {std::string(200, 'a'), "", "B"}},
    {std::string(70, 'a') + "\n" + std::string(70, 'b') + "\n", {std::string(70, 'a'), std::string(70, 'b')}},
    // A short last piece: behind its carriage return the buffer still holds
    // the line feed of the piece before, which is no part of the file.
    {"ab\r\ncd\r", {"ab", "cd"}},
};

// Files joined from several systems: every kind of line end counts, and only
// the line feed right behind a carriage return belongs to it.
const ReaderCase kAnyLineEndCases[] = {
    {"A\rB\nC\r\nD", {"A", "B", "C", "D"}},
    {"A\r\nB\nC\r\n", {"A", "B", "C"}},
    {"A\r\n\nB\r\n", {"A", "", "B"}},
    {"A\n\rB", {"A", "", "B"}},
    {"X\r\n\r\r\n", {"X", "", ""}},
    {"A\r\r\n", {"A", ""}},
    {"\r", {""}},
    {"\n", {""}},
    {"\r\n", {""}},
    {"\n\r\n\r", {"", "", ""}},
    {"AAAA\nBBBB\nCC\r\n", {"AAAA", "BBBB", "CC"}},
    {"A\nB\x1a\r\nC\r\n", {"A", "B"}},
    {"A\r\n\x1a", {"A"}},
    {"", {}},
    {std::string(63, 'a') + "\r\nB\r\n", {std::string(63, 'a'), "B"}},
    {std::string(63, 'a') + "\r\r\n", {std::string(63, 'a'), ""}},
    {std::string(63, 'a') + "\n\r" + std::string(63, 'b') + "\r\n", {std::string(63, 'a'), "", std::string(63, 'b')}},
    {std::string(127, 'a') + "\r\n\n", {std::string(127, 'a'), ""}},
    {std::string(64, 'a') + "\n\n", {std::string(64, 'a'), ""}},
    {std::string(62, 'a') + "\r\n", {std::string(62, 'a')}},  // a file of one whole block
    {"ab\r\ncd\r", {"ab", "cd"}},
};

struct CasesOfLineEnds {
  LineEnds line_ends;
  std::span<const ReaderCase> cases;
};

// Buffer size, and whether the next piece is read ahead by a thread.
class ReaderTable : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {
 protected:
  std::unique_ptr<DosReader> open_reader(const std::string& bytes, LineEnds line_ends) {
    write_bytes(dir_ / "IN", bytes);
    OpenedFile file;
    file.name = "IN";
    file.descriptor = ::open((dir_ / "IN").c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status;
    EXPECT_EQ(::fstat(file.descriptor, &status), 0);
    file.identity = {status.st_dev, status.st_ino};
    const auto [buffer_size, reading_ahead] = GetParam();
    return std::make_unique<DosReader>(std::move(file), open_files_, line_ends, buffer_size,
                                       reading_ahead ? file_thread_ : nullptr);
  }

  TempDir dir_;
  std::shared_ptr<FileThread> file_thread_ = std::make_shared<FileThread>();
  std::shared_ptr<OpenFiles> open_files_ = std::make_shared<OpenFiles>();
};

const CasesOfLineEnds kTables[] = {{LineEnds::kDos, kDosCases}, {LineEnds::kAny, kAnyLineEndCases}};

TEST_P(ReaderTable, ReadsEveryLineAndKnowsWhenNothingIsLeft) {
  for (const CasesOfLineEnds& table : kTables) {
    for (const ReaderCase& c : table.cases) {
      SCOPED_TRACE(::testing::PrintToString(c.bytes));
      auto reader = open_reader(c.bytes, table.line_ends);
      EXPECT_EQ(reader->at_end(), c.lines.empty());
      std::string line = "stale";
      for (std::size_t i = 0; i < c.lines.size(); ++i) {
        ASSERT_TRUE(reader->read_line(line));
        EXPECT_EQ(line, c.lines[i]);
        EXPECT_EQ(reader->at_end(), i + 1 == c.lines.size()) << "after line " << i + 1;
      }
      EXPECT_FALSE(reader->read_line(line));
      EXPECT_EQ(line, "");
      EXPECT_TRUE(reader->at_end());
    }
  }
}

TEST_P(ReaderTable, ReadsTheSameLinesWithoutAskingForTheEnd) {
  for (const CasesOfLineEnds& table : kTables) {
    for (const ReaderCase& c : table.cases) {
      SCOPED_TRACE(::testing::PrintToString(c.bytes));
      auto reader = open_reader(c.bytes, table.line_ends);
      std::vector<std::string> lines;
      std::string line;
      while (reader->read_line(line)) lines.push_back(line);
      EXPECT_EQ(lines, c.lines);
    }
  }
}

// Tiny buffers put every line end and every CR LF pair across a chunk border;
// 64 and 100 put chunk borders on and off the borders of 64-byte blocks.
INSTANTIATE_TEST_SUITE_P(BufferSizes, ReaderTable,
                         ::testing::Combine(::testing::Values(1, 2, 3, 5, 64, 100, kReadBufferSize),
                                            ::testing::Bool()));

TEST(Reader, ReusesTheCallersLineOnceItHasGrown) {
  chow::testing::FakeMachine machine;
  machine.put_file("IN", std::string(5000, 'x') + "\r\nshort\r\n" + std::string(4000, 'y') + "\r\n");
  auto reader = machine.files->open_for_reading("IN");
  std::string line;
  ASSERT_TRUE(reader->read_line(line));
  const char* storage = line.data();
  while (reader->read_line(line)) EXPECT_EQ(line.data(), storage);
}

TEST(Reader, LinesAreUnbounded) {
  chow::testing::FakeMachine machine;
  const std::size_t length = 50u * 1024 * 1024;
  machine.put_file("IN", std::string(length, 'x') + "\r\nB\r\n");
  auto reader = machine.files->open_for_reading("IN");
  std::string line;
  ASSERT_TRUE(reader->read_line(line));
  EXPECT_EQ(line.size(), length);
  EXPECT_EQ(line.find_first_not_of('x'), std::string::npos);
  ASSERT_TRUE(reader->read_line(line));
  EXPECT_EQ(line, "B");
  EXPECT_TRUE(reader->at_end());
}

}  // namespace
}  // namespace chow
