#include "splitter/board.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "support/fake_machine.h"

namespace chow {
namespace {

using testing::FakeMachine;

constexpr std::uint8_t kLightRedOnBlue = 0x1C;
constexpr std::uint8_t kBrightWhiteOnBlue = 0x1F;
constexpr char kHalfBlock = static_cast<char>(220);

struct GroupRows {
  BoardGroup group;
  int first_row;
  std::uint8_t second_glyph;
};

const GroupRows kGroupRows[] = {
    {BoardGroup::kOther, 3, 234},
    {BoardGroup::kLarderly, 6, 238},
    {BoardGroup::kCompChef, 9, 228},
    {BoardGroup::kMealMast, 12, 251},
    {BoardGroup::kMrsMast, 15, 155},
    {BoardGroup::kGriddle, 18, 232},
    {BoardGroup::kVittles, 21, 157},
};

TEST(ProgressBoard, LabelsStandAtColumnSixOfEachGroupsFirstRow) {
  FakeMachine machine;
  machine.console.set_colours(15, 1);
  machine.console.clear_screen();
  ProgressBoard board(machine.console);
  board.draw_board_labels();

  const char* labels[] = {"Other   ", "Larderly", "CompChef", "MealMast",
                          "MRS-Mast", "Griddle ", "Vittles "};
  for (int index = 0; index < 7; ++index) {
    const int row = kGroupRows[index].first_row;
    EXPECT_EQ(machine.row(row), "     " + std::string(labels[index]) + std::string(67, ' '))
        << "row " << row;
    EXPECT_EQ(attr_at(machine.screen, row, 6), kBrightWhiteOnBlue);
  }
  EXPECT_EQ(machine.row(4), std::string(80, ' '));
}

// Which cell the n-th recipe of a group draws, and with which glyph.
struct GlyphCase {
  long long recipe;
  int row_offset;
  int column;
  bool second_glyph;
};

const GlyphCase kGlyphCases[] = {
    {1, 0, 14, false},   {67, 0, 80, false},  {68, 1, 1, false},  {227, 2, 80, false},
    {228, 0, 14, true},  {294, 0, 80, true},  {295, 1, 1, true},  {454, 2, 80, true},
};

TEST(ProgressBoard, EveryGroupFillsItsCellsTwiceThenStops) {
  for (const GroupRows& group : kGroupRows) {
    FakeMachine machine;
    machine.console.set_colours(12, 1);
    machine.console.clear_screen();
    ProgressBoard board(machine.console);

    long long written = 0;
    for (const GlyphCase& expected : kGlyphCases) {
      while (written < expected.recipe) {
        board.advance_board(group.group);
        ++written;
      }
      const Cell& cell = machine.screen.cell(group.first_row + expected.row_offset, expected.column);
      EXPECT_EQ(cell.character, expected.second_glyph ? group.second_glyph : 220)
          << "row " << group.first_row << ", recipe " << expected.recipe;
      EXPECT_EQ(cell.attribute, kLightRedOnBlue);
    }

    // The board is full: the 455th recipe is counted but changes no cell.
    const TextScreen::Cells before = machine.screen.cells();
    board.advance_board(group.group);
    EXPECT_EQ(machine.screen.cells(), before) << "row " << group.first_row;
    EXPECT_EQ(board.recipes_in(group.group), 455);
  }
}

TEST(ProgressBoard, GlyphsStayInTheirGroupsRows) {
  FakeMachine machine;
  machine.console.set_colours(12, 1);
  machine.console.clear_screen();
  ProgressBoard board(machine.console);
  for (int recipe = 0; recipe < 454; ++recipe) board.advance_board(BoardGroup::kCompChef);

  for (int row = 1; row <= kRows; ++row) {
    if (row >= 9 && row <= 11) continue;
    EXPECT_EQ(machine.row(row), std::string(80, ' ')) << "row " << row;
  }
  EXPECT_EQ(machine.row(9).substr(0, 13), std::string(13, ' '));
  EXPECT_EQ(machine.row(10), std::string(80, static_cast<char>(228)));
}

TEST(ProgressBoard, LineCounterShowsAtRowOneColumnTwentyFive) {
  FakeMachine machine;
  machine.console.set_colours(10, 1);
  machine.console.clear_screen();
  ProgressBoard board(machine.console);

  board.show_line_counter(1);
  EXPECT_EQ(machine.row(1), std::string(24, ' ') + "Input File Line # 1 " + std::string(36, ' '));
  EXPECT_EQ(attr_at(machine.screen, 1, 25), 0x1A);

  // Past 16 bits the number keeps growing to the right, over the last one.
  board.show_line_counter(9);
  board.show_line_counter(1234567);
  EXPECT_EQ(machine.row(1), std::string(24, ' ') + "Input File Line # 1234567 " + std::string(30, ' '));
  EXPECT_EQ(machine.screen.cursor().row, 1);
  EXPECT_EQ(machine.screen.cursor().column, 51);
}

// The board redraws only the digits that changed since its last counter;
// whatever happened on the screen in between, the cells and the cursor must
// end as a counter drawn in full would leave them.
TEST(ProgressBoard, LineCounterEndsAsIfDrawnInFull) {
  struct Step {
    long long counter;
    int colour_before;         // 0: the colours stay
    const char* written_over;  // written at row 1, column 43 first, or nullptr
    bool clear_before;
  };
  const Step kSteps[] = {
      {1, 0, nullptr, false},        {2, 0, nullptr, false},      {9, 0, nullptr, false},
      {10, 0, nullptr, false},       {11, 14, nullptr, false},    {12, 0, "##", false},
      {1099, 0, nullptr, false},     {1100, 0, nullptr, false},   {1101, 0, nullptr, false},
      {99999, 0, nullptr, false},    {100000, 0, nullptr, false}, {100000, 0, nullptr, false},
      {5, 0, nullptr, false},        {6, 0, nullptr, true},       {7, 12, nullptr, true},
      {1234567890123, 0, nullptr, false},
  };
  FakeMachine incremental, full;
  for (FakeMachine* machine : {&incremental, &full}) {
    machine->console.set_colours(10, 1);
    machine->console.clear_screen();
  }
  ProgressBoard board(incremental.console);
  for (const Step& step : kSteps) {
    for (FakeMachine* machine : {&incremental, &full}) {
      if (step.colour_before != 0) machine->console.set_colours(step.colour_before, 1);
      if (step.clear_before) machine->console.clear_screen();
      if (step.written_over != nullptr) {
        machine->console.move_cursor(1, 43);
        machine->console.put_text(step.written_over);
      }
    }
    board.show_line_counter(step.counter);
    full.console.move_cursor(1, 25);
    full.console.put_text("Input File Line #");
    full.console.put_number(step.counter);
    SCOPED_TRACE("counter " + std::to_string(step.counter));
    EXPECT_EQ(incremental.screen.cells(), full.screen.cells());
    EXPECT_EQ(incremental.screen.cursor(), full.screen.cursor());
  }
}

// Counted lines are drawn only when the screen is next drawn on or looked
// at; whenever it is, it must hold what drawing every line would have left,
// in the colours in force when each line was counted.
TEST(ProgressBoard, CountedLinesShowAsIfEachWereDrawn) {
  enum class Then { kNothing, kSameColours, kOtherColours, kGlyph, kClear, kWait };
  struct Step {
    long long lines;  // counted before `then`
    Then then;
  };
  const Step kSteps[] = {
      {1, Then::kNothing},   {3, Then::kSameColours}, {5, Then::kOtherColours}, {90, Then::kGlyph},
      {2, Then::kClear},     {1, Then::kWait},        {4200, Then::kOtherColours},
      {7, Then::kNothing},
  };
  FakeMachine eager, deferred;
  for (FakeMachine* machine : {&eager, &deferred}) {
    machine->console.set_colours(10, 1);
    machine->console.clear_screen();
  }
  ProgressBoard eager_board(eager.console);
  ProgressBoard deferred_board(deferred.console);
  long long line = 0;
  int colour = 10;
  for (const Step& step : kSteps) {
    for (long long i = 0; i < step.lines; ++i) {
      ++line;
      eager_board.show_line_counter(line);
      deferred_board.count_line(line);
    }
    if (step.then == Then::kOtherColours) colour = colour == 10 ? 14 : 10;
    for (FakeMachine* machine : {&eager, &deferred}) {
      ProgressBoard& board = machine == &eager ? eager_board : deferred_board;
      switch (step.then) {
        case Then::kNothing:
          break;
        case Then::kSameColours:
        case Then::kOtherColours:
          machine->console.set_colours(colour, 1);
          break;
        case Then::kGlyph:
          board.advance_board(BoardGroup::kMrsMast);
          break;
        case Then::kClear:
          machine->console.clear_screen();
          break;
        case Then::kWait:
          machine->keyboard.type("x");
          machine->console.wait_for_key();
          break;
      }
    }
    SCOPED_TRACE("line " + std::to_string(line));
    EXPECT_EQ(deferred.console.screen().cells(), eager.console.screen().cells());
    EXPECT_EQ(deferred.console.screen().cursor(), eager.console.screen().cursor());
  }
  // What a display is given to show before a wait holds the count, too.
  deferred_board.count_line(++line);
  eager_board.show_line_counter(line);
  deferred.keyboard.type("x");
  deferred.console.wait_for_key();
  ASSERT_FALSE(deferred.display.snapshots_before_input.empty());
  EXPECT_EQ(deferred.display.snapshots_before_input.back()[0], eager.row(1));
}

// Up to 999 a count is put_number's text; beyond, it fills columns 1 to 5
// exactly, rounded down to whole thousands or millions from 10,000 on.
TEST(BoardCountText, FitsBeforeTheLabel) {
  struct Case {
    long long count;
    const char* text;
  };
  const Case kCases[] = {
      {0, " 0 "},
      {9, " 9 "},
      {10, " 10 "},
      {99, " 99 "},
      {100, " 100 "},
      {999, " 999 "},
      {1'000, " 1000"},
      {9'999, " 9999"},
      {10'000, " 10k "},
      {123'456, " 123k"},
      {999'999, " 999k"},
      {1'000'000, " 1M  "},
      {12'345'678, " 12M "},
      {999'999'999, " 999M"},
      {1'000'000'000, " 1G  "},
      {std::numeric_limits<long long>::max(), " 9E  "},
      // Never a count, but the sign place still keeps the text in five columns.
      {-999, "-999 "},
      {-12'345, "-12k "},
      {std::numeric_limits<long long>::min(), "-9E  "},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(board_count_text(c.count).view(), c.text) << c.count;
  }
}

TEST(ProgressBoard, CountsOfEveryGroupBeforeItsLabel) {
  struct Case {
    BoardGroup group;
    int first_row;
    long long recipes;
    std::string row_start;  // columns 1 to 13, or more where glyphs follow
    int columns_written;
  };
  const Case kCases[] = {
      {BoardGroup::kOther, 3, 3, " 3   Other   " + std::string(3, kHalfBlock) + " ", 3},
      {BoardGroup::kLarderly, 6, 0, " 0   Larderly", 3},
      {BoardGroup::kCompChef, 9, 12, " 12  CompChef", 4},
      {BoardGroup::kMealMast, 12, 999, " 999 MealMast", 5},
      {BoardGroup::kMrsMast, 15, 1'000, " 1000MRS-Mast", 5},
      {BoardGroup::kGriddle, 18, 40'000, " 40k Griddle ", 5},
      {BoardGroup::kVittles, 21, 1'234'567, " 1M  Vittles ", 5},
  };
  FakeMachine machine;
  machine.console.set_colours(15, 1);
  machine.console.clear_screen();
  ProgressBoard board(machine.console);
  board.draw_board_labels();
  for (const Case& c : kCases) {
    for (long long recipe = 0; recipe < c.recipes; ++recipe) board.advance_board(c.group);
  }
  machine.console.set_colours(12, 1);
  board.show_counts();

  for (const Case& c : kCases) {
    SCOPED_TRACE("row " + std::to_string(c.first_row));
    EXPECT_EQ(machine.row(c.first_row).substr(0, c.row_start.size()), c.row_start);
    EXPECT_EQ(board.recipes_in(c.group), c.recipes);
    // The count's own cells take the colours in force; from column 6 on the
    // label stays as it was drawn.
    for (int column = 1; column <= 6; ++column) {
      EXPECT_EQ(attr_at(machine.screen, c.first_row, column),
                column <= c.columns_written ? kLightRedOnBlue : kBrightWhiteOnBlue)
          << "column " << column;
    }
  }
  EXPECT_EQ(machine.screen.cursor().row, 22);
  EXPECT_EQ(machine.screen.cursor().column, 1);
}

}  // namespace
}  // namespace chow
