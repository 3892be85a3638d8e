// The whole program over real recipe files as people post and keep them,
// from the shared folder beside the project; skipped where it is absent,
// failed instead under CHOW_REQUIRE_CORPUS=1 (CI, which always has it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "chow43_rig.h"
#include "text/text.h"
#include "splitter/recognition.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::kImportable;
using testing::kBegin;
using testing::kClosingLine;
using testing::kV614;
using testing::kV615;

const std::filesystem::path kCorpus = CHOW_CORPUS_DIR;

void skip_without_corpus() {
  GTEST_SKIP() << "no corpus at " << kCorpus << " (with CHOW_REQUIRE_CORPUS=1 this fails)";
}

/// False when the corpus is absent, after skipping the test or, where
/// CHOW_REQUIRE_CORPUS=1 asks for it, failing it.
bool corpus_at_hand() {
  if (std::filesystem::is_directory(kCorpus)) return true;
  const char* required = std::getenv("CHOW_REQUIRE_CORPUS");
  if (required != nullptr && std::string_view(required) == "1") {
    ADD_FAILURE() << "no corpus at " << kCorpus << ", which CHOW_REQUIRE_CORPUS=1 requires";
  } else {
    skip_without_corpus();
  }
  return false;
}

std::vector<std::filesystem::path> corpus_files() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kCorpus)) {
    if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Lines as the program reads its input: CR LF, CR and LF each end one.
std::vector<std::string> input_lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != '\x1a'; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

bool is_mealmaster_header(const std::string& line) {
  const LineOutcome outcome = recognise(line).outcome;
  return outcome == LineOutcome::kMealMasterImportable || outcome == LineOutcome::kMealMasterExtract;
}

// Lines ended by LF, with the CR before it dropped: enough for the CR LF
// files the program writes and for the corpus, which holds no lone CR.
std::vector<std::string> lines_of(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end = bytes.find('\n'); end != std::string::npos; end = bytes.find('\n', start)) {
    std::string line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

long long count_of(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// The lines of every recipe from its header to its footer, found by the
// footers alone, so that a recipe cut short at a divider shows as lines
// missing.
long long lines_inside_recipes(const std::vector<std::string>& lines) {
  long long count = 0;
  bool inside = false;
  for (const std::string& line : lines) {
    if (!inside && line.find("Recipe via Meal-Master") != std::string::npos) inside = true;
    if (!inside) continue;
    ++count;
    const std::string_view trimmed = trim_trailing_spaces(line);
    if (trimmed == "-----" || trimmed == "MMMMM") inside = false;
  }
  return count;
}

TEST(CorpusTest, EveryFileRunsToAnEnd) {
  if (!corpus_at_hand()) return;
  for (const std::filesystem::path& file : corpus_files()) {
    Chow43Rig rig;
    // 0 is the normal end and the end after an error screen; a fatal report
    // would mean the program failed on a file it should read.
    EXPECT_EQ(rig.run(testing::read_bytes(file)), 0) << file;
  }
}

// Every Meal-Master recipe a real file holds is written, or the run stops on
// an error screen that names it: none is lost without a word.
TEST(CorpusTest, EveryMealMasterRecipeIsWrittenOrNamedByAnErrorScreen) {
  if (!std::filesystem::is_directory(kCorpus)) GTEST_SKIP() << "no corpus at " << kCorpus;
  long long all_headers = 0, all_written = 0;
  for (const std::filesystem::path& file : corpus_files()) {
    const std::vector<std::string> input = input_lines_of(testing::read_bytes(file));
    const long long headers = std::count_if(input.begin(), input.end(), is_mealmaster_header);
    Chow43Rig rig;
    ASSERT_EQ(rig.run(testing::read_bytes(file)), 0) << file;
    const std::vector<std::string> importable = lines_of(rig.file("IMPORT.MMF"));
    const std::vector<std::string> extracts = lines_of(rig.file("MEALMAST"));
    const long long written = count_of(importable, kImportable) + count_of(extracts, kV614) + count_of(extracts, kV615);
    const std::string import_mmf = rig.file("IMPORT.MMF");
    const bool reached_the_end = import_mmf.ends_with(kClosingLine);
    if (headers == 0) continue;
    std::cout << std::filesystem::relative(file, kCorpus).string() << ": " << headers << " headers, " << written
              << " written" << (reached_the_end ? "" : ", ended on an error screen") << "\n";
    EXPECT_TRUE(written == headers || !reached_the_end) << file;
    all_headers += headers;
    all_written += written;
  }
  std::cout << "all files: " << all_headers << " headers, " << all_written << " written\n";
}

struct Collection {
  const char* file;
  long long headers;
};

void PrintTo(const Collection& c, std::ostream* os) { *os << c.file; }

class CollectionTest : public ::testing::TestWithParam<Collection> {};

TEST_P(CollectionTest, EveryRecipeIsCapturedWholeAndConverted) {
  const Collection& c = GetParam();
  if (!corpus_at_hand()) return;
  const std::string input = testing::read_bytes(kCorpus / c.file);
  Chow43Rig rig;
  ASSERT_EQ(rig.run(input), 0);
  std::vector<std::string> written = lines_of(rig.file("IMPORT.MMF"));
  ASSERT_FALSE(written.empty());
  written.pop_back();  // the closing line of the end of input

  EXPECT_EQ(count_of(written, kImportable), c.headers);
  EXPECT_EQ(static_cast<long long>(written.size()), lines_inside_recipes(lines_of(input)));
  EXPECT_EQ(count_of(lines_of(rig.file("MM2LDOUT")), kBegin), c.headers);
}

// The recipe headers each file holds, as counted when it was collected.
INSTANTIATE_TEST_SUITE_P(Corpus, CollectionTest,
                         ::testing::Values(Collection{"perl-MealMaster/0222-1.TXT", 110},
                                           Collection{"perl-MealMaster/31000.mmf", 132}));

}  // namespace
}  // namespace chow
