/*
 * Support for running whole programs in process. Each FakeMachine owns a fresh temporary folder
 * that its FileSystem works in. The helpers here read and write files as raw bytes, join lines
 * with CR LF, snapshot a folder's files, and turn a screen into rows with trailing blanks removed.
 * FakeMachine::run builds a Program over the machine's console and files and returns its exit
 * status.
 */
#include "support/fake_machine.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace chow::testing {

TempDir::TempDir() {
  std::random_device random;
  std::mt19937_64 generator(random());
  // create_directory returns false when the name is taken, so a clash tries a new random name.
  // After 100 tries it throws.
  for (int attempt = 0; attempt < 100; ++attempt) {
    auto candidate = std::filesystem::temp_directory_path() /
                     ("chow-test-" + std::to_string(generator()));
    if (std::filesystem::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir() {
  // The error_code overload keeps the destructor from throwing. A folder that cannot be removed is
  // left behind.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
  // trunc replaces any earlier content rather than writing over its start.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + file.string());
  out << bytes;
}

std::string crlf(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

std::map<std::string, std::string> folder_contents(const std::filesystem::path& folder) {
  std::map<std::string, std::string> contents;
  // Not recursive: a folder inside maps to an empty string.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    contents[name] = entry.is_regular_file() ? read_bytes(entry.path()) : std::string();
  }
  return contents;
}

// dir is declared before files and initialised first, so its path exists when the file system is
// made.
FakeMachine::FakeMachine()
    : files(make_directory_file_system(dir.path().string())),
      console(screen, keyboard, speaker, display) {}

int FakeMachine::run(const std::string& name, int fatal_status,
                     const std::function<void(Program&)>& body) {
  Program program(name, fatal_status, console, *files);
  return program.run(body);
}

std::vector<std::string> screen_rows(const TextScreen& screen) {
  std::vector<std::string> rows;
  for (int r = 1; r <= kRows; ++r) {
    std::string text = row_text(screen, r);
    // On an all-blank row, find_last_not_of returns npos, and npos + 1 wraps to 0, so the row
    // becomes empty.
    text.erase(text.find_last_not_of(' ') + 1);
    rows.push_back(text);
  }
  return rows;
}

std::vector<std::string> FakeMachine::rows() const { return screen_rows(screen); }

}  // namespace chow::testing
