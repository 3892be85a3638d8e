// The seven converters' files, screen rows and opening orders.

#include <gtest/gtest.h>

#include <string>

#include "converter_fixture.h"

namespace chow::testing {
namespace {

// One converter's fixed setup: the name used in failure messages, its routine, the intermediate
// file it reads, the export file it writes, the screen row and text of its label, and whether it
// adds to an existing export file instead of emptying it.
struct ConverterCase {
  const char* routine;
  ConverterRoutine converter;
  const char* intermediate;
  const char* export_file;
  int row;
  const char* label;
  bool appends;
};

// Labels sit on odd rows 5 to 17, and the two MealMaster converters are the only ones that append;
// both of them write MM2LDOUT.
const ConverterCase kSetups[] = {
    {"compuchef", convert_compuchef, "COMPCHEF", "CC2LDOUT", 5, "CompuChef recipes converted", false},
    {"mealmaster_new", convert_mealmaster_new, "IMPORT.MMF", "MM2LDOUT", 7,
     "MealMaster Recipes 6.2 & ABOVE", true},
    {"mealmaster_old", convert_mealmaster_old, "MEALMAST", "MM2LDOUT", 9,
     "MealMaster Recipes LESS than 6.2", true},
    {"mrs", convert_mrs, "MRS-MAST", "MR2LDOUT", 11, "MRS recipes converted", false},
    {"other", convert_other, "OTHER", "OT2LDOUT", 13, "OTHER recipes converted", false},
    {"griddle", convert_griddle, "GRIDDLE", "GR2LDOUT", 15, "Griddle recipes converted", false},
    {"vittles", convert_vittles, "VITTLES", "VT2LDOUT", 17, "Vittles recipes converted", false},
};

bool label_shown(const FakeMachine& machine, const ConverterCase& setup) {
  std::string label = setup.label;
  // Compares only the label's length of characters from index 27 of the row, so text behind the
  // label does not matter.
  return machine.row(setup.row).substr(27, label.size()) == label;
}

TEST(ConverterSetups, FileWithoutRecipesGivesEmptyExportAndLabelOnly) {
  for (const ConverterCase& setup : kSetups) {
    FakeMachine machine;
    machine.put_file("CHOW.CFG", "");
    // An intermediate file holding only this line is one without recipes.
    machine.put_file(setup.intermediate, "\r\r\n");
    // This stale text shows whether the run empties the export file or keeps it.
    machine.put_file(setup.export_file, "kept?\r\n");
    EXPECT_EQ(run_converter(machine, setup.converter), 0) << setup.routine;
    EXPECT_EQ(machine.file(setup.export_file), setup.appends ? "kept?\r\n" : "") << setup.routine;
    EXPECT_TRUE(label_shown(machine, setup)) << setup.routine;
    EXPECT_EQ(attr_at(machine.screen, setup.row, 28), TextScreen::attribute_for(15, 1));
    EXPECT_EQ(machine.row(setup.row).substr(21, 4), "    ") << setup.routine;
  }
}

// A converter that cannot open a file stops with the fatal-error report; what
// it did before shows the order of its opening steps.
TEST(ConverterSetups, OpeningOrderShowsWhenAFileIsMissing) {
  for (const ConverterCase& setup : kSetups) {
    std::string routine = setup.routine;
    // MRS and Vittles draw their label before opening any file, while Other reads CHOW.CFG last,
    // after its export file is created and its label drawn.
    bool label_before_files = routine == "mrs" || routine == "vittles";
    bool options_last = routine == "other";

    FakeMachine without_options;
    without_options.put_file(setup.intermediate, "\r\r\n");
    EXPECT_EQ(run_converter(without_options, setup.converter), 255) << routine;
    EXPECT_EQ(without_options.has_file(setup.export_file), options_last) << routine;
    EXPECT_EQ(label_shown(without_options, setup), options_last) << routine;

    FakeMachine without_intermediate;
    without_intermediate.put_file("CHOW.CFG", "");
    EXPECT_EQ(run_converter(without_intermediate, setup.converter), 255) << routine;
    EXPECT_FALSE(without_intermediate.has_file(setup.export_file)) << routine;
    EXPECT_EQ(label_shown(without_intermediate, setup), label_before_files) << routine;
    bool reported = false;
    for (const std::string& row : without_intermediate.rows()) {
      // rfind from index 0 is a prefix test, so the row must start with the report.
      reported |= row.rfind("File not found in module CHOW43", 0) == 0;
    }
    EXPECT_TRUE(reported) << routine;
  }
}

TEST(ConverterSetups, OptionsFileEndingInsideAGroupIsAFatalError) {
  FakeMachine machine;
  // Two values end the file inside the three-value casing group, which is fatal; an empty
  // CHOW.CFG, as in the tests above, is not an error.
  machine.put_file("CHOW.CFG", "1\r\n1\r\n");
  machine.put_file("OTHER", "\r\r\n");
  EXPECT_EQ(run_converter(machine, convert_other), 255);
  bool reported = false;
  for (const std::string& row : machine.rows()) {
    reported |= row.rfind("Input past end of file in module CHOW43", 0) == 0;
  }
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace chow::testing
