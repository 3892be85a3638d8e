/*
 * Checks how CHOW43 starts. It covers how a typed reply is read as one input field, the directory
 * listing and prompt screen, asking again after a comma outside quotes, and a name given up front
 * that skips the prompt. It also covers runs that stop with fatal status 255 when the input is
 * missing, when it is one of the intermediate files, or when the options file is missing.
 * Chow43Rig runs the program and records the screen at each key wait in waits.screens, in order.
 */
#include "splitter/startup.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "chow43_rig.h"

namespace chow {
namespace {

using testing::Chow43Rig;
using testing::intermediate;

// The reply as typed, and the field expected from it. nullopt means the reply is refused.
struct FieldCase {
  std::string reply;
  std::optional<std::string> field;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << "[" << c.reply << "]"; }

class InputFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(InputFieldTest, ReadLikeOneInputField) {
  EXPECT_EQ(parse_input_field(GetParam().reply), GetParam().field) << "[" << GetParam().reply << "]";
}

// Outside quotes, blanks around the field are dropped. Inside quotes they are kept, and a comma is
// allowed. An unclosed quote runs to the end of the reply, and text after a closing quote is
// dropped, so "IN".TXT gives IN. A comma outside quotes refuses the reply.
INSTANTIATE_TEST_SUITE_P(Cases, InputFieldTest,
                         ::testing::Values(FieldCase{"IN.TXT", "IN.TXT"},
                                           FieldCase{"   IN.TXT  ", "IN.TXT"},
                                           FieldCase{"MY FILE", "MY FILE"},
                                           FieldCase{"\"A,B.TXT\"", "A,B.TXT"},
                                           FieldCase{"  \" IN.TXT \"  ", " IN.TXT "},
                                           FieldCase{"\"IN.TXT", "IN.TXT"},
                                           FieldCase{"\"IN\".TXT", "IN"},
                                           FieldCase{"", ""},
                                           FieldCase{"A,B", std::nullopt},
                                           FieldCase{",", std::nullopt},
                                           FieldCase{"\"A\",B", std::nullopt},
                                           FieldCase{"A\",\"", std::nullopt}));

// 45 characters long, so the cursor waits at column 46, just after it.
const std::string kPrompt = "What is the name of the Input File? =*---> ? ";

// The listing fills rows 1 to 4 and the prompt is on row 5. A cell at the bottom right corner with
// attribute 0x1F shows the colour covers the whole screen.
TEST(StartUpTest, ListingAndPromptInBrightWhiteOnBlueWithUnderlineCursor) {
  Chow43Rig rig;
  rig.machine.put_file("B.TXT", "");
  ASSERT_EQ(rig.run(""), 0);
  const TextScreen& prompt = rig.waits.screens.at(0);
  const std::vector<std::string> rows = testing::screen_rows(prompt);
  EXPECT_EQ(rows[0], rig.machine.files->list_directory().path);
  // Names are listed in padded columns, each name split from its extension.
  EXPECT_EQ(rows[1], ".           <DIR> ..          <DIR> B       .TXT      CHOW    .CFG");
  EXPECT_EQ(rows[2], "INPUT   .TXT");
  EXPECT_TRUE(rows[3].ends_with(" Bytes free"));
  EXPECT_EQ(row_text(prompt, 5).substr(0, kPrompt.size()), kPrompt);
  EXPECT_EQ(prompt.cursor(), (Cursor{5, 46, true, 7, 7}));
  EXPECT_EQ(attr_at(prompt, 25, 80), 0x1F);
}

TEST(StartUpTest, CommaOutsideQuotesAsksAgain) {
  Chow43Rig rig;
  rig.machine.put_file("A,B", "");
  // Two replies: "A,B" is refused and the prompt comes back, then the quoted form is accepted.
  ASSERT_EQ(rig.run("", std::string(), "A,B\r  \"A,B\"  "), 0);
  // The screen as the program waits for the second reply.
  const std::vector<std::string> rows = testing::screen_rows(rig.waits.screens.at(1));
  const auto prompt_row = std::find(rows.begin(), rows.end(), kPrompt + "A,B");
  ASSERT_NE(prompt_row, rows.end());
  EXPECT_EQ(*(prompt_row + 1), "Redo from start");
  // screen_rows drops trailing blanks, so the prompt's final blank is added back before comparing.
  EXPECT_EQ(*(prompt_row + 2) + " ", kPrompt);
  // The quoted name was opened: the first phase ran to its end.
  EXPECT_EQ(rig.file("LARDERLY"), intermediate({}));
}

// The rest of the run is the prompt's: the same screens at every wait after
// it, the same files. The name is not read as a reply: a comma is part of it.
TEST(StartUpTest, ANamedInputSkipsTheListingAndThePromptAndIsOpenedAsSpelled) {
  // An OTHER record followed by an MRS record, so that both runs write into more than one
  // intermediate file.
  const std::string input = testing::crlf({"---Start", "Cake", "1 egg", "", "---End", "MRS: MASTER RECIPE SYSTEM",
                                           "Soup", "", "--- "});
  Chow43Rig asked;
  ASSERT_EQ(asked.run(input), 0);
  Chow43Rig named;
  ASSERT_EQ(named.run_named(input, "A,B.TXT"), 0);

  // The asked run waits three times and the named run twice. The named run's waits must match the
  // asked run's from its second wait on.
  ASSERT_EQ(asked.waits.screens.size(), 3u);
  ASSERT_EQ(named.waits.screens.size(), 2u);
  for (std::size_t wait = 0; wait < 2; ++wait) {
    const TextScreen& expected = asked.waits.screens[wait + 1];
    const TextScreen& shown = named.waits.screens[wait];
    EXPECT_EQ(testing::screen_rows(shown), testing::screen_rows(expected)) << "wait " << wait;
    // Cells are compared too, so attributes must match as well as text.
    EXPECT_TRUE(shown.cells() == expected.cells()) << "wait " << wait;
    EXPECT_EQ(shown.cursor(), expected.cursor()) << "wait " << wait;
  }
  auto asked_files = testing::folder_contents(asked.machine.dir.path());
  auto named_files = testing::folder_contents(named.machine.dir.path());
  // The input files are named differently in the two runs, so they are removed before the folders
  // are compared.
  asked_files.erase(testing::kInputName);
  named_files.erase("A,B.TXT");
  EXPECT_EQ(named_files, asked_files);
}

TEST(StartUpTest, MissingInputStopsBeforeAnyFileIsCreated) {
  Chow43Rig rig;
  rig.machine.keyboard.type("NOFILE.TXT\r");
  // Built directly from the rig's console and files, so only the typed name is supplied and no
  // input file exists.
  Program program(kChow43Name, kChow43FatalStatus, rig.console, *rig.machine.files);
  EXPECT_EQ(program.run(run_chow43), 255);
  EXPECT_FALSE(rig.machine.has_file("LARDERLY"));
  const std::vector<std::string> rows = rig.machine.rows();
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.starts_with("File not found in module CHOW43"); }),
            rows.end());
}

TEST(StartUpTest, InputThatIsAnIntermediateFileIsRefusedBeforeAnyIsCreated) {
  // "./GRIDDLE" names the same file by a different spelling, and it must be refused too. Each
  // refused input must keep its bytes.
  for (const std::string name : {"OTHER", "./GRIDDLE", "IMPORT.MMF"}) {
    Chow43Rig rig;
    const std::string input = testing::crlf({"---Start", "x", "---End", "tail"});
    rig.machine.put_file(name, input);
    EXPECT_EQ(rig.run("", std::string(), name), 255) << name;
    EXPECT_EQ(rig.machine.file(name), input) << name;
    EXPECT_FALSE(rig.machine.has_file("LARDERLY")) << name;
    const std::vector<std::string> rows = rig.machine.rows();
    EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                           [](const std::string& row) {
                             return row.starts_with("File already open in module CHOW43 at address create ");
                           }),
              rows.end())
        << name;
  }
}

TEST(StartUpTest, MissingOptionsFileStopsWithTheFilesCreatedEmpty) {
  Chow43Rig rig;
  // nullopt leaves CHOW.CFG out. The intermediate files already exist when the run stops, and all
  // of them are empty.
  EXPECT_EQ(rig.run(testing::crlf({"---Start", "x", "---End", "tail"}), std::nullopt), 255);
  for (std::string_view name : kIntermediateFileNames) EXPECT_EQ(rig.file(std::string(name)), "") << name;
  const std::vector<std::string> rows = rig.machine.rows();
  EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                         [](const std::string& row) { return row.starts_with("File not found in module CHOW43"); }),
            rows.end());
}

}  // namespace
}  // namespace chow
