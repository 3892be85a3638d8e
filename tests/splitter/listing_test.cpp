/*
 * Checks how directory listings are laid out. listing_field turns one entry into an 18-column
 * field: a dot-split name is padded to 8 plus its extension, and a directory gets a mark.
 * listing_rows packs fields into rows of at most 80 columns. show_directory writes the path, the
 * rows and the free bytes to the console.
 */
#include "splitter/listing.h"

#include <gtest/gtest.h>

#include "support/fake_machine.h"

namespace chow {
namespace {

// Plain literals: a table of DirectoryEntry members (a std::string inside)
// draws a false -Wmaybe-uninitialized from GCC 12 at -O3.
struct FieldCase {
  const char* name;
  bool is_directory;
  const char* field;
};

void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }

class ListingFieldTest : public ::testing::TestWithParam<FieldCase> {};

// For example, "CHOW43.EXE" becomes the name padded to 8 columns, the dot, then "EXE" padded to
// fill 18. A 27-character name takes two whole fields, 36 columns.
TEST_P(ListingFieldTest, EighteenColumnsOrWholeMultiples) {
  const FieldCase& c = GetParam();
  EXPECT_EQ(listing_field(DirectoryEntry{c.name, c.is_directory}), c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ListingFieldTest,
    ::testing::Values(FieldCase{"CHOW43.EXE", false, "CHOW43  .EXE      "},
                      FieldCase{"A.B", false, "A       .B        "},
                      FieldCase{"RECIPES", true, "RECIPES     <DIR> "},
                      FieldCase{".", true, ".           <DIR> "},
                      FieldCase{"..", true, "..          <DIR> "},
                      FieldCase{".profile", false, ".profile          "},
                      FieldCase{"NAME.", false, "NAME    .         "},
                      FieldCase{"notes.text", false, "notes.text        "},
                      // 12 characters would touch the mark: a second field.
                      FieldCase{"ABCDEFGHI.TX", true, "ABCDEFGHI.TX                  <DIR> "},
                      FieldCase{"recipes_archive_of_1994.txt", false,
                                "recipes_archive_of_1994.txt   " "      "}));

// Each field in rows[0] is 18 columns, so four make 72. A fifth would reach 90, past 80, so E
// starts the next row.
TEST(ListingRowsTest, AsManyFieldsAsFitInEightyColumns) {
  const std::vector<DirectoryEntry> entries = {
      {"A", false}, {"B", false}, {"C", false}, {"D", false}, {"E", false},
      {"F", false}, {"recipes_archive_of_1994.txt", false}, {"G", false}};
  const std::vector<std::string> rows = listing_rows(entries);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "A" + std::string(17, ' ') + "B" + std::string(17, ' ') + "C" + std::string(17, ' ') +
                         "D" + std::string(17, ' '));
  // Two short fields and the 36-column one make 72 columns; G would pass 80.
  EXPECT_EQ(rows[1].size(), 72u);
  EXPECT_EQ(rows[1].substr(36, 27), "recipes_archive_of_1994.txt");
  EXPECT_EQ(rows[2], "G" + std::string(17, ' '));
  // An empty entry list gives no rows, not one empty row.
  EXPECT_TRUE(listing_rows({}).empty());
}

TEST(ShowDirectoryTest, PathEntriesAndFreeBytes) {
  testing::FakeMachine machine;
  // The listing holds the path, then the entries in shown order, then the free byte count.
  DirectoryListing listing{"/home/cook/recipes", {{"..", true}, {"IN.TXT", false}}, 1234567};
  show_directory(machine.console, listing);
  const std::vector<std::string> rows = machine.rows();
  EXPECT_EQ(rows[0], "/home/cook/recipes");
  EXPECT_EQ(rows[1], "..          <DIR> IN      .TXT");
  EXPECT_EQ(rows[2], " 1234567 Bytes free");
  // After three rows the cursor is at the start of the fourth row.
  EXPECT_EQ(machine.screen.cursor().row, 4);
  EXPECT_EQ(machine.screen.cursor().column, 1);
}

}  // namespace
}  // namespace chow
