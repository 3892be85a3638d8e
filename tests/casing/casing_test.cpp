/*
 * Tests the recipe casing rules and the CHOW.CFG options file they come from. Parameterised suites
 * feed CasingCase, OptionsCase and StyleRow records through one test body each, and the PrintTo
 * overloads let gtest name a failing case by its text. The options tests give each case its own
 * FakeMachine, so a file put or written for one case never reaches the next. The write tests call
 * close_all on the machine's files before read_options opens the file again.
 */
#include "casing/casing.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/casing_flags_print.h"
#include "support/fake_machine.h"

namespace chow {
namespace {

// The options CHOWCFG offers, as flag triples.
const CasingFlags kOption1{1, 1, 0};
// Flag triples in option order, as the examples below show: option 1 gives upper-case titles and
// keywords, 2 upper titles with lower-case keywords, 3 upper titles with capitalised keywords, 4
// capitalised titles and keywords, 5 capitalised titles with lower-case keywords.
const CasingFlags kOption2{1, 0, 0};
const CasingFlags kOption3{1, 0, 1};
const CasingFlags kOption4{0, 1, 0};
const CasingFlags kOption5{0, 0, 0};

// One casing example: the raw text, which function cases it, the flags, and the exact string
// expected back.
struct CasingCase {
  const char* text;
  bool keywords;  // case_keywords, else case_title
  CasingFlags flags;
  const char* expected;
};

// gtest finds this overload by argument-dependent lookup in this namespace, so a failing case
// prints as its kind, quoted text and flags instead of raw bytes.
void PrintTo(const CasingCase& c, std::ostream* out) {
  *out << (c.keywords ? "keywords " : "title ") << ::testing::PrintToString(std::string(c.text))
       << " with flags ";
  PrintTo(c.flags, out);
}

class CasingExamples : public ::testing::TestWithParam<CasingCase> {};

// One body checks both forms. Under the append form the leading and trailing spaces are still
// trimmed, so "  APPLE-PIE (easy) for 2  " appended gives exactly "ab (" followed by "Apple-Pie
// (Easy) For 2".
TEST_P(CasingExamples, GiveTheDocumentedText) {
  const CasingCase& c = GetParam();
  std::string result = c.keywords ? case_keywords(c.text, c.flags) : case_title(c.text, c.flags);
  EXPECT_EQ(result, c.expected);
  // Appended behind a line's start that ends in a separator, the text cases
  // the same and the start stays as it was.
  std::string appended = "ab (";
  if (c.keywords) {
    append_case_keywords(appended, c.text, c.flags);
  } else {
    append_case_title(appended, c.text, c.flags);
  }
  EXPECT_EQ(appended, "ab (" + std::string(c.expected));
}

// Worked example: "  APPLE-PIE (easy) for 2  " under option 4 is trimmed, lowered, and each letter
// after a space, hyphen or opening parenthesis is raised, giving "Apple-Pie (Easy) For 2". Any
// triple with flag1 = 1 gives all upper case, and a leading digit stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Titles, CasingExamples,
    ::testing::Values(
        CasingCase{"  APPLE-PIE (easy) for 2  ", false, kOption4, "Apple-Pie (Easy) For 2"},
        CasingCase{"  APPLE-PIE (easy) for 2  ", false, kOption5, "Apple-Pie (Easy) For 2"},
        CasingCase{"3-bean salad", false, kOption5, "3-Bean Salad"},
        CasingCase{"3-bean salad", false, kOption1, "3-BEAN SALAD"},
        CasingCase{"3-bean salad", false, kOption2, "3-BEAN SALAD"},
        CasingCase{"3-bean salad", false, kOption3, "3-BEAN SALAD"},
        CasingCase{"mom's pie", false, kOption4, "Mom's Pie"},
        CasingCase{"MACARONI & CHEESE", false, kOption4, "Macaroni & Cheese"},
        CasingCase{"MACARONI & CHEESE", false, kOption3, "MACARONI & CHEESE"},
        // A separator in the last place has nothing behind it to raise.
        CasingCase{"stew -", false, kOption5, "Stew -"},
        CasingCase{"pie (", false, kOption5, "Pie ("},
        CasingCase{"     ", false, kOption5, ""},
        CasingCase{"     ", false, kOption1, ""},
        // Only spaces are trimmed; a tab stays and separates nothing.
        CasingCase{"\tpie\t", false, kOption5, "\tpie\t"},
        // Comma, slash and full stop are no separators.
        CasingCase{"a,b/c.d", false, kOption5, "A,b/c.d"},
        // Code page 437 letters above 127 keep their case.
        CasingCase{"\x80" "a\x9a" "b", false, kOption1, "\x80" "A\x9a" "B"},
        CasingCase{"\x80" "A\x9a" "B", false, kOption5, "\x80" "a\x9a" "b"},
        // Flags outside 0 and 1 take the "otherwise" branch.
        CasingCase{"beef stew", false, CasingFlags{2, 1, 0}, "Beef Stew"}));

// Worked example: "CAKE, CHOCOLATE" under option 3 becomes "Cake, Chocolate", but "cake,chocolate"
// gives "Cake,chocolate" because a comma with no space behind it starts no new word. Empty or
// all-space keywords become MISC in the option's style.
INSTANTIATE_TEST_SUITE_P(
    Keywords, CasingExamples,
    ::testing::Values(
        CasingCase{"CAKE, CHOCOLATE", true, kOption3, "Cake, Chocolate"},
        CasingCase{"CAKE, CHOCOLATE", true, kOption4, "Cake, Chocolate"},
        CasingCase{"CAKE, CHOCOLATE", true, kOption1, "CAKE, CHOCOLATE"},
        CasingCase{"CAKE, CHOCOLATE", true, kOption2, "cake, chocolate"},
        CasingCase{"CAKE, CHOCOLATE", true, kOption5, "cake, chocolate"},
        CasingCase{"cake,chocolate", true, kOption3, "Cake,chocolate"},
        CasingCase{"", true, kOption1, "MISC"},
        CasingCase{"   ", true, kOption2, "misc"},
        CasingCase{"", true, kOption3, "Misc"},
        CasingCase{"", true, kOption4, "Misc"},
        CasingCase{"", true, kOption5, "misc"},
        // Combinations CHOWCFG never writes.
        CasingCase{"Beef Stew", true, CasingFlags{1, 1, 1}, "BEEF STEW"},
        CasingCase{"Beef Stew", true, CasingFlags{0, 1, 1}, "beef stew"},
        CasingCase{"Beef Stew", true, CasingFlags{0, 0, 1}, "beef stew"}));

// The raw CHOW.CFG bytes put on the fake machine, and the flags read_options must return for them.
struct OptionsCase {
  const char* bytes;
  CasingFlags expected;
};

void PrintTo(const OptionsCase& c, std::ostream* out) {
  *out << "CHOW.CFG " << ::testing::PrintToString(std::string(c.bytes));
}

class OptionsFile : public ::testing::TestWithParam<OptionsCase> {};

// Numbers are taken in groups of three and the last complete group wins. For example, "1 1 0 0 1
// 0" gives {0, 1, 0}.
TEST_P(OptionsFile, GivesTheLastCompleteGroup) {
  testing::FakeMachine machine;
  machine.put_file("CHOW.CFG", GetParam().bytes);
  EXPECT_EQ(read_options(*machine.files), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, OptionsFile,
    ::testing::Values(OptionsCase{"", {0, 0, 0}},
                      OptionsCase{"1\r\n0\r\n1\r\n", {1, 0, 1}},
                      OptionsCase{"1\r\n1\r\n0\r\n0\r\n1\r\n0\r\n", {0, 1, 0}},
                      OptionsCase{"1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n1\r\n", {1, 0, 1}},
                      // Nothing behind an end-of-file mark counts.
                      OptionsCase{"1\r\n1\r\n0\r\n\x1a" "0\r\n", {1, 1, 0}}));

// Hand-edited files: items separated by commas, blanks, tabs or line ends,
// blank lines ignored, anything but a whole number read as 0, huge numbers
// saturated instead of wrapping round to 0 or 1.
INSTANTIATE_TEST_SUITE_P(
    HandEdited, OptionsFile,
    ::testing::Values(OptionsCase{"1,0,1\r\n", {1, 0, 1}},
                      OptionsCase{"  1 \t 1  0", {1, 1, 0}},
                      OptionsCase{"0\n1\n0\n", {0, 1, 0}},
                      OptionsCase{"1\r\n\r\n, ,0\r\n\r\n1\r\n\r\n", {1, 0, 1}},
                      OptionsCase{"yes\r\n+1\r\n1.0\r\n", {0, 1, 0}},
                      OptionsCase{"-1\r\n1x\r\n-\r\n", {-1, 0, 0}}));

// Each number overflows 64 bits. The test demands only that no flag comes out as 0 or 1, the
// values a real choice uses, instead of one exact saturated value.
TEST(OptionsFile, HugeNumbersNeverReadAsZeroOrOne) {
  testing::FakeMachine machine;
  // 2^64 + 1 and 2^64 would wrap round to 1 and 0 in 64 bits.
  machine.put_file("CHOW.CFG", "18446744073709551617\r\n18446744073709551616\r\n-18446744073709551616\r\n");
  CasingFlags flags = read_options(*machine.files);
  for (long long flag : {flags.flag1, flags.flag2, flags.flag3}) {
    EXPECT_NE(flag, 0);
    EXPECT_NE(flag, 1);
  }
}

// A trailing group of fewer than three numbers fails rather than falling back to an earlier group.
// Four numbers, one full group plus a lone 1, still give "Input past end of file".
TEST(OptionsFile, IncompleteGroupOrMissingFileFails) {
  struct Case {
    const char* bytes;  // nullptr: no file
    const char* failure;
  };
  for (const Case& c : {Case{"1\r\n", "Input past end of file"},
                        Case{"1\r\n1\r\n", "Input past end of file"},
                        Case{"1\r\n1\r\n0\r\n1\r\n", "Input past end of file"},
                        Case{nullptr, "File not found"}}) {
    testing::FakeMachine machine;
    // A null byte pointer puts no file at all, which must give "File not found".
    if (c.bytes) machine.put_file("CHOW.CFG", c.bytes);
    try {
      read_options(*machine.files);
      // Reached only when read_options returned instead of throwing FileError.
      ADD_FAILURE() << "no failure for " << (c.bytes ? c.bytes : "a missing file");
    } catch (const FileError& error) {
      EXPECT_EQ(error.text(), c.failure);
    }
  }
}

// Round trip for every option; the second half then pins the exact bytes, three lines ended by CR
// LF, for option 3.
TEST(OptionsFile, WhatIsWrittenReadsBackAsTheSameFlags) {
  for (const CasingFlags& flags : {kOption1, kOption2, kOption3, kOption4, kOption5}) {
    testing::FakeMachine machine;
    write_options(*machine.files->create("CHOW.CFG"), flags);
    machine.files->close_all();
    EXPECT_EQ(read_options(*machine.files), flags);
  }
  testing::FakeMachine machine;
  write_options(*machine.files->create("CHOW.CFG"), kOption3);
  machine.files->close_all();
  EXPECT_EQ(machine.file("CHOW.CFG"), "1\r\n0\r\n1\r\n");
}

// Every casing rule the programs use, side by side for each flag triple: the
// rules agree on the files the configuration program writes and part ways
// only where the flags are hand-edited or (1,1,1).
struct StyleRow {
  CasingFlags flags;
  TitleStyle title;
  TitleStyle strict_title;
  KeywordStyle keywords;
  KeywordStyle strict_keywords;
  const char* compuchef_field;  // "main dish" as the CompuChef converter cases it
};

constexpr TitleStyle kUp = TitleStyle::kUpper, kCap = TitleStyle::kCapitalised;
constexpr KeywordStyle kKwUp = KeywordStyle::kUpper, kKwCap = KeywordStyle::kCapitalised,
                       kKwLow = KeywordStyle::kLower;

// The rules part ways in two rows. Under (1,2,0) title_style gives upper case but
// strict_title_style gives capitalised. Under (1,1,1) keyword_style gives upper case but
// strict_keyword_style gives lower case.
const StyleRow kStyleRows[] = {
    {{0, 0, 0}, kCap, kCap, kKwLow, kKwLow, "main dish"},
    {{0, 0, 1}, kCap, kCap, kKwLow, kKwLow, "main dish"},
    {{0, 1, 0}, kCap, kCap, kKwCap, kKwCap, "Main dish"},
    {{0, 1, 1}, kCap, kCap, kKwLow, kKwLow, "Main dish"},
    {{1, 0, 0}, kUp, kUp, kKwLow, kKwLow, "main dish"},
    {{1, 0, 1}, kUp, kUp, kKwCap, kKwCap, "Main dish"},
    {{1, 1, 0}, kUp, kUp, kKwUp, kKwUp, "MAIN DISH"},
    {{1, 1, 1}, kUp, kUp, kKwUp, kKwLow, "MAIN DISH"},
    {{1, 2, 0}, kUp, kCap, kKwLow, kKwLow, "Main dish"},
    {{2, 1, 0}, kCap, kCap, kKwLow, kKwLow, "Main dish"},
};

class CasingRules : public ::testing::TestWithParam<StyleRow> {};

TEST_P(CasingRules, EachRuleGivesItsStyle) {
  const StyleRow& row = GetParam();
  EXPECT_EQ(title_style(row.flags), row.title);
  EXPECT_EQ(strict_title_style(row.flags), row.strict_title);
  EXPECT_EQ(keyword_style(row.flags), row.keywords);
  EXPECT_EQ(strict_keyword_style(row.flags), row.strict_keywords);
  EXPECT_EQ(case_compuchef_field("main dish", row.flags), row.compuchef_field);
}

// Names each instance from its three flags, for example "Flags101", so a failure points at its
// triple.
INSTANTIATE_TEST_SUITE_P(FlagTriples, CasingRules, ::testing::ValuesIn(kStyleRows), [](const auto& info) {
  const CasingFlags& f = info.param.flags;
  return "Flags" + std::to_string(f.flag1) + std::to_string(f.flag2) + std::to_string(f.flag3);
});

// The apply forms take already lower-case text. The capitalised keyword style raises every word,
// as "Cake, New England" shows.
TEST(CasingRules, StylesApplyToLowerCaseText) {
  EXPECT_EQ(apply_title_style("apple-pie (easy)", TitleStyle::kUpper), "APPLE-PIE (EASY)");
  EXPECT_EQ(apply_title_style("apple-pie (easy)", TitleStyle::kCapitalised), "Apple-Pie (Easy)");
  EXPECT_EQ(apply_keyword_style("cake, new england", KeywordStyle::kCapitalised), "Cake, New England");
  EXPECT_EQ(apply_keyword_style("cake", KeywordStyle::kLower), "cake");
}

// Index 11 of "x-(a pie-(easy) crust" is the "a" of "easy". Each style starts there, raising it
// even behind the "e", and leaves "x-(a pie-(e" as it was. The upper style gives "eASY) CRUST" and
// the CompuChef field form raises only that first letter.
TEST(CasingRules, InPlaceFormsLeaveTheTextInFrontAlone) {
  struct InPlaceCase {
    void (*style)(std::string&, std::size_t);
    const char* expected;
  };
  const InPlaceCase cases[] = {
      {[](std::string& t, std::size_t from) { capitalise_words_in_place(t, from); }, "x-(a pie-(eAsy) Crust"},
      {[](std::string& t, std::size_t from) { apply_title_style_in_place(t, from, TitleStyle::kUpper); },
       "x-(a pie-(eASY) CRUST"},
      {[](std::string& t, std::size_t from) { apply_keyword_style_in_place(t, from, KeywordStyle::kLower); },
       "x-(a pie-(easy) crust"},
      {[](std::string& t, std::size_t from) { case_compuchef_field_in_place(t, from, {0, 1, 0}); },
       "x-(a pie-(eAsy) crust"},
  };
  for (const InPlaceCase& c : cases) {
    std::string text = "x-(a pie-(easy) crust";
    // The first character of the range is raised whatever stands in front.
    c.style(text, 11);
    EXPECT_EQ(text, c.expected);
  }
  // A start equal to the text's length leaves the text unchanged.
  std::string whole = "pie";
  capitalise_words_in_place(whole, 3);
  EXPECT_EQ(whole, "pie");
}

}  // namespace
}  // namespace chow
