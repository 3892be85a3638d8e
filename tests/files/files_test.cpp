#include "files/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "files/dos_writer.h"
#include "files/file_thread.h"
#include "support/fake_machine.h"

namespace chow {
namespace {

using chow::testing::read_bytes;
using chow::testing::TempDir;
using chow::testing::write_bytes;
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return read_bytes(dir_ / name); }
  void put(const std::string& name, const std::string& bytes) const { write_bytes(dir_ / name, bytes); }

  TempDir dir_;
  std::unique_ptr<FileSystem> files_ = make_directory_file_system(dir_.path().string());
};

/// Runs `operation` and returns the FileError it throws, or fails.
FileError failure_of(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FileError& error) {
    return error;
  }
  ADD_FAILURE() << "no FileError";
  return FileError("", "");
}

TEST_F(FilesTest, WriterEndsEveryLineWithCarriageReturnAndLineFeed) {
  auto writer = files_->create("OUT");
  for (std::string_view line : {"A", "", "\r", "\x82\xff tail "}) writer->write_line(line);
  files_->close_all();
  EXPECT_EQ(file("OUT"), "A\r\n\r\n\r\r\n\x82\xff tail \r\n");
}

// Every writer test below runs with the writes made at once and with them
// handed to a thread behind the program.
class WriterModes : public FilesTest, public ::testing::WithParamInterface<bool> {
 protected:
  DosWriter writer(const std::string& name, std::size_t buffer_size, int flags = O_WRONLY | O_CREAT | O_TRUNC) {
    return DosWriter(OpenedFile{::open((dir_ / name).c_str(), flags, 0644), {}, name}, std::make_shared<OpenFiles>(),
                     buffer_size, GetParam() ? file_thread_ : nullptr);
  }
  std::shared_ptr<FileThread> file_thread_ = std::make_shared<FileThread>();
};

INSTANTIATE_TEST_SUITE_P(Files, WriterModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WritingBehind" : "WritingAtOnce"; });

TEST_P(WriterModes, KeepsLinesWholeAcrossBufferBorders) {
  std::vector<std::string> lines = {"", "12345678901", "ab", std::string(40, 'z'), "c"};
  {
    DosWriter out = writer("OUT", 4);
    for (const auto& line : lines) out.write_line(line);
  }  // the destructor flushes what is left
  EXPECT_EQ(file("OUT"), chow::testing::crlf(lines));
}

// Pieces that fit what is left of the buffer, fill it past its end, or are
// larger than the whole buffer, mixed with single lines, into two files at
// once: each file holds its own in the order written.
TEST_P(WriterModes, KeepsPiecesOfLinesInOrderAcrossBufferBorders) {
  const std::vector<std::string> pieces = {"ab\r\n", "1\r\n2\r\n", std::string(9, 'x') + "\r\n", "", "c\r\n",
                                           std::string(3, 'y') + "\r\n"};
  std::string expected, expected_other;
  {
    DosWriter out = writer("OUT", 8);
    DosWriter other = writer("OTHER", 5);
    for (int round = 0; round < 50; ++round) {
      for (const auto& piece : pieces) {
        out.write_lines(piece);
        out.write_line("-");
        other.write_line(std::to_string(round));
        expected += piece + "-\r\n";
        expected_other += std::to_string(round) + "\r\n";
      }
    }
  }
  EXPECT_EQ(file("OUT"), expected);
  EXPECT_EQ(file("OTHER"), expected_other);
}

// A write that fails is reported once, naming the file, at the latest when
// the file is closed; the same for a file that cannot be emptied.
TEST_P(WriterModes, ReportsAFailedWriteOnceByClosingAtTheLatest) {
  put("OUT", "old");
  DosWriter out = writer("OUT", 4, O_RDONLY);
  std::optional<FileError> failure;
  try {
    out.empty_file();
  } catch (const FileError& error) {
    failure = error;
  }
  try {
    for (int i = 0; i < 10; ++i) out.write_line("line");
  } catch (const FileError& error) {
    if (!failure) failure = error;
  }
  if (!failure) failure = out.close();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->text(), "Device I/O error");
  EXPECT_EQ(failure->place(), "create OUT");
  // Whatever failed after the first report was dropped with it or shows
  // once more, never as success of the lines.
  out.close();
  EXPECT_EQ(out.close(), std::nullopt);
  EXPECT_EQ(file("OUT"), "old");
}

// A descriptor is closed behind the program once its writes are done; a
// closing that fails is kept until asked for, once, after settling.
TEST(FileThread, ReportsAFailedClosingOnceAfterSettling) {
  FileThread file_thread;
  constexpr int kNoDescriptor = 1 << 20;
  file_thread.queue_close(kNoDescriptor, "LOST");
  file_thread.settle();
  const std::optional<FileThread::CloseFailure> failure = file_thread.take_close_failure();
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->error, EBADF);
  EXPECT_EQ(failure->name, "LOST");
  EXPECT_FALSE(file_thread.take_close_failure().has_value());
}

// An existing file is empty as soon as it is created, before any line is
// written or the file closed, whatever its size: nothing of it can outlive
// a run stopped at any point.
TEST_F(FilesTest, CreateEmptiesAnExistingFileAtOnce) {
  struct Case {
    std::string old_contents;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"old contents\r\n", {"new"}},
      {"old contents\r\n", {}},
      {"o\r\n", {"longer than the old", "file"}},
      {std::string(300000, 'o'), {std::string(70000, 'n'), "end"}},
      {std::string(300000, 'o'), {}},
  };
  for (const Case& c : cases) {
    put("OUT", c.old_contents);
    auto writer = files_->create("OUT");
    EXPECT_EQ(fs::file_size(dir_ / "OUT"), 0u) << c.old_contents.size() << " bytes before";
    for (const auto& line : c.lines) writer->write_line(line);
    files_->close_all();
    EXPECT_EQ(file("OUT"), chow::testing::crlf(c.lines)) << c.old_contents.size() << " bytes before";
  }
}

TEST_F(FilesTest, AppendResumesAtTheEndOfFileMarkAndCutsWhatFollows) {
  const std::string early_mark = "A\x1a" + std::string(200, 'B');
  const std::string mark_128_back = "A\x1a" + std::string(127, 'B');
  struct Case {
    const char* label;
    bool exists;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"missing", false, "", "NEW\r\n"},
      {"empty", true, "", "NEW\r\n"},
      {"no mark", true, "OLD\r\n", "OLD\r\nNEW\r\n"},
      {"mark last", true, "OLD\r\n\x1a", "OLD\r\nNEW\r\n"},
      {"bytes behind the mark", true, "OLD\r\n\x1aJUNK\x1a", "OLD\r\nNEW\r\n"},
      {"mark 128 bytes back", true, mark_128_back, "A" "NEW\r\n"},
      {"mark out of reach", true, early_mark, early_mark + "NEW\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fs::remove(dir_ / "MM2LDOUT");
    if (c.exists) put("MM2LDOUT", c.before);
    files_->open_for_append("MM2LDOUT")->write_line("NEW");
    EXPECT_EQ(file("MM2LDOUT"), c.after);
  }
}

TEST_F(FilesTest, AppendingTwiceKeepsBothRuns) {
  files_->open_for_append("MM2LDOUT")->write_line("first");
  files_->open_for_append("MM2LDOUT")->write_line("second");
  EXPECT_EQ(file("MM2LDOUT"), "first\r\nsecond\r\n");
}

TEST_F(FilesTest, OpenFailuresCarryTheRuntimeTexts) {
  put("PLAIN", "x\r\n");
  fs::create_directory(dir_ / "SUB");
  using Open = std::function<void(FileSystem&, std::string_view)>;
  const Open read = [](FileSystem& f, std::string_view name) { f.open_for_reading(name); };
  const Open create = [](FileSystem& f, std::string_view name) { f.create(name); };
  const Open append = [](FileSystem& f, std::string_view name) { f.open_for_append(name); };
  struct Case {
    const char* how;
    Open open;
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"open", read, "MISSING", "File not found"},
      {"open", read, "NODIR/MISSING", "Path not found"},
      {"create", create, "NODIR/OUT", "Path not found"},
      {"append", append, "NODIR/OUT", "Path not found"},
      {"open", read, "PLAIN/X", "Path not found"},
      {"open", read, "SUB", "Path/File access error"},
      {"create", create, "SUB", "Path/File access error"},
      {"append", append, "SUB", "Path/File access error"},
      {"open", read, "", "Bad file name"},
      {"create", create, std::string("A\0B", 3), "Bad file name"},
      {"create", create, std::string(300, 'N'), "Bad file name"},
  };
  for (const Case& c : cases) {
    FileError error = failure_of([&] { c.open(*files_, c.name); });
    EXPECT_EQ(error.text(), c.text) << c.how << " " << c.name;
    EXPECT_EQ(error.place(), std::string(c.how) + " " + c.name);
  }
  EXPECT_FALSE(fs::exists(dir_ / "A"));
}

TEST_F(FilesTest, NamesAreRelativeToTheDirectoryButMayLeaveIt) {
  fs::create_directory(dir_ / "SUB");
  put("SUB/IN", "inner\r\n");
  std::string line;
  files_->open_for_reading("SUB/IN")->read_line(line);
  EXPECT_EQ(line, "inner");
  files_->open_for_reading((dir_ / "SUB" / "IN").string())->read_line(line);
  EXPECT_EQ(line, "inner");
}

TEST_F(FilesTest, AFileOpenUnderAnyNameIsRefusedWithoutHarm) {
  put("IN", "keep me\r\n");
  fs::create_directory(dir_ / "SUB");
  fs::create_symlink(dir_ / "IN", dir_ / "LINK");
  auto reader = files_->open_for_reading("IN");
  for (std::string name : {"IN", "./IN", "SUB/../IN", "LINK"}) {
    EXPECT_TRUE(files_->is_open(name)) << name;
    EXPECT_EQ(failure_of([&] { files_->open_for_reading(name); }).text(), "File already open");
    FileError refused = failure_of([&] { files_->create(name); });
    EXPECT_EQ(refused.text(), "File already open");
    EXPECT_EQ(refused.place(), "create " + name);
    EXPECT_EQ(failure_of([&] { files_->open_for_append(name); }).text(), "File already open");
  }
  EXPECT_EQ(file("IN"), "keep me\r\n");
  std::string line;
  ASSERT_TRUE(reader->read_line(line));
  EXPECT_EQ(line, "keep me");
}

TEST_F(FilesTest, IsOpenFollowsOpeningClosingAndDestroying) {
  put("IN", "x\r\n");
  EXPECT_FALSE(files_->is_open("IN"));
  EXPECT_FALSE(files_->is_open("MISSING"));
  EXPECT_FALSE(files_->is_open(""));
  auto writer = files_->create("OUT");
  EXPECT_TRUE(files_->is_open("OUT"));
  files_->close_all();
  EXPECT_FALSE(files_->is_open("OUT"));
  files_->create("OUT")->write_line("again");  // closed files may be opened anew
  {
    auto reader = files_->open_for_reading("IN");
    EXPECT_TRUE(files_->is_open("IN"));
  }
  EXPECT_FALSE(files_->is_open("IN"));
  files_->open_for_reading("IN");
}

TEST_F(FilesTest, CloseAllFlushesWritersAndEndsReaders) {
  put("IN", "one\r\ntwo\r\n");
  auto reader = files_->open_for_reading("IN");
  auto writer = files_->create("OUT");
  std::string line;
  reader->read_line(line);
  writer->write_line("kept");
  files_->close_all();
  EXPECT_EQ(file("OUT"), "kept\r\n");
  EXPECT_FALSE(reader->read_line(line));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader->at_end());
  EXPECT_THROW(writer->write_line("late"), FileError);
  files_->close_all();  // nothing left open: nothing to do
  EXPECT_EQ(file("OUT"), "kept\r\n");
}

TEST_F(FilesTest, FilesMayOutliveTheirFileSystem) {
  auto writer = files_->create("OUT");
  files_.reset();
  writer->write_line("late");
  writer.reset();
  EXPECT_EQ(file("OUT"), "late\r\n");
}

TEST_F(FilesTest, ListingHasDotsFirstThenNamesInByteOrder) {
  for (const char* name : {"b", "B", "-X", "IN.TXT"}) put(name, "");
  fs::create_directory(dir_ / "SUB");
  fs::create_directory_symlink(dir_ / "SUB", dir_ / "LINK");
  fs::create_symlink(dir_ / "GONE", dir_ / "DEAD");
  DirectoryListing listing = files_->list_directory();
  EXPECT_EQ(listing.path, fs::canonical(dir_.path()).string());
  std::vector<std::string> names;
  std::vector<std::string> folders;
  for (const auto& entry : listing.entries) {
    names.push_back(entry.name);
    if (entry.is_directory) folders.push_back(entry.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "-X", "B", "DEAD", "IN.TXT", "LINK", "SUB", "b"}));
  EXPECT_EQ(folders, (std::vector<std::string>{".", "..", "LINK", "SUB"}));
  EXPECT_GT(listing.free_bytes, 0u);
}

/// Runs `body` in a child process and returns its exit status, so that
/// resource limits and identities stay out of the test runner.
int in_child(const std::function<int()>& body) {
  pid_t child = ::fork();
  if (child == 0) {
    int status = 2;
    try {
      status = body();
    } catch (...) {
      status = 3;
    }
    ::_exit(status);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(FilesDiskFull, ASizeLimitIsDiskFullAndTheOtherFilesStillClose) {
  TempDir dir;
  // Well below the write buffer's size: a full buffer meets the limit part
  // way, and a line twice the limit still waits in the buffer when dropped.
  constexpr rlim_t kLimit = kWriteBufferSize / 16;
  int status = in_child([&] {
    // The file system itself must keep the size limit's signal from killing us.
    std::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{kLimit, kLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 4;
    auto files = make_directory_file_system(dir.path().string());
    auto small = files->create("SMALL");
    small->write_line("small");
    auto big = files->create("BIG");
    try {
      for (int i = 0; i < 100000; ++i) big->write_line(std::string(70, 'x'));
      files->close_all();
    } catch (const FileError& error) {
      if (error.text() != "Disk full" || error.place() != "write BIG") return 5;
      big->write_line("after");  // buffered again; fails again at closing
      try {
        files->close_all();
      } catch (const FileError& again) {
        if (again.text() != "Disk full") return 6;
        // A writer dropped with a failing flush must not take the program down.
        auto dropped = files->create("DROPPED");
        dropped->write_line(std::string(2 * kLimit, 'y'));
        dropped.reset();
        return 0;
      }
      return 7;
    }
    return 8;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(fs::file_size(dir / "BIG"), kLimit);  // the short write was carried on to the limit
  EXPECT_EQ(read_bytes(dir / "SMALL"), "small\r\n");
}

TEST(FilesPermission, AFileThatMayNotBeWrittenIsPermissionDenied) {
  TempDir dir;
  write_bytes(dir / "LOCKED", "x\r\n");
  fs::permissions(dir / "LOCKED", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  int status = in_child([&] {
    // Root writes anything; take an ordinary user's identity to be refused.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 4;
    auto files = make_directory_file_system(dir.path().string());
    for (auto open : {&FileSystem::create, &FileSystem::open_for_append}) {
      try {
        ((*files).*open)("LOCKED");
        return 5;
      } catch (const FileError& error) {
        if (error.text() != "Permission denied") return 6;
      }
    }
    return 0;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace chow
