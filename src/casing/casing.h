#pragma once
// The casing flags from CHOW.CFG and the title and keyword casing rules
// shared by the splitter and every converter.

#include <cstddef>
#include <string>
#include <string_view>

#include "files/files.h"

namespace chow {

/// The three integers of CHOW.CFG. Compared only for equality with 0 and 1,
/// so any other value simply selects the "otherwise" branches.
struct CasingFlags {
  long long flag1 = 0;
  long long flag2 = 0;
  long long flag3 = 0;
  bool operator==(const CasingFlags&) const = default;
};

/// The options file's name.
inline constexpr std::string_view kOptionsFileName = "CHOW.CFG";

/// Reads CHOW.CFG: the flags of the last complete group of three numbers, 0 0
/// 0 for an empty file. Throws FileError "File not found" when it is
/// missing and "Input past end of file" when it ends inside a group.
///
/// Hand-edited files are read the way BASIC's INPUT # reads numbers: items
/// are separated by commas, blanks, tabs or line ends (empty items between
/// separators do not count); an item that is not an optionally signed whole
/// number reads as 0; numbers too large for the flags saturate.
CasingFlags read_options(FileSystem& files);

/// Writes the flags as CHOW.CFG holds them: one number a line, flag 1 first.
void write_options(TextWriter& file, const CasingFlags& flags);

/// How a title is cased once it is in lower case.
enum class TitleStyle { kUpper, kCapitalised };

/// Upper case when flag 1 is 1, else capitalised: the rule of the OTHER,
/// Griddle and Vittles converters and of recipes already in the export
/// format.
TitleStyle title_style(const CasingFlags& flags);
/// Upper case only when flag 1 is 1 and flag 2 is 0 or 1, else capitalised:
/// the rule of the CompuChef, Meal-Master and MRS converters. Both rules agree
/// on every file the configuration program writes.
TitleStyle strict_title_style(const CasingFlags& flags);
/// Applies a style to a title already in lower case.
std::string apply_title_style(std::string_view lower_title, TitleStyle style);

/// Blanks removed at both ends, lower case, then title_style.
std::string case_title(std::string_view text, const CasingFlags& flags);
/// Blanks removed at both ends, lower case, "misc" for an empty text, then
/// the keyword style of the flags.
std::string case_keywords(std::string_view text, const CasingFlags& flags);
/// Upper-cases the first character and every character behind a space, "-"
/// or "(".
std::string capitalise_words(std::string_view text);

// The forms below work on the end of a string the caller keeps: converters
// build each converted line in one reused string, so that casing a recipe's
// title or keywords allocates nothing once that string has grown. Whatever
// stands in front of `from` is left alone and never read.

/// Appends the text in lower case.
void append_lower(std::string& out, std::string_view text);
/// case_title of the text, appended.
void append_case_title(std::string& out, std::string_view text, const CasingFlags& flags);
/// case_keywords of the text, appended.
void append_case_keywords(std::string& out, std::string_view text, const CasingFlags& flags);
/// capitalise_words on the characters from `from` to the end, in place.
void capitalise_words_in_place(std::string& text, std::size_t from);
/// apply_title_style on the characters from `from` to the end, in place.
void apply_title_style_in_place(std::string& text, std::size_t from, TitleStyle style);

/// How a keyword text is cased once it is in lower case.
enum class KeywordStyle { kUpper, kCapitalised, kLower };

/// The keyword style of the flags: upper for (1,1,x); capitalised for (0,1,0)
/// and (1,0,1); lower otherwise.
KeywordStyle keyword_style(const CasingFlags& flags);
/// As keyword_style, but upper case only for exactly (1,1,0), so that
/// (1,1,1) keeps lower case: the rule for recipes already in the export
/// format and for the OTHER converter's default keyword.
KeywordStyle strict_keyword_style(const CasingFlags& flags);
/// Applies a style to a text already in lower case: upper case,
/// capitalise_words, or the text unchanged.
std::string apply_keyword_style(std::string_view lower_text, KeywordStyle style);
/// apply_keyword_style on the characters from `from` to the end, in place.
void apply_keyword_style_in_place(std::string& text, std::size_t from, KeywordStyle style);

/// A CompuChef category field already in lower case: upper case for
/// (1,1,x); unchanged for (1,0,0) and (0,0,x); otherwise only its first
/// character raised, so that (0,1,1) capitalises too.
std::string case_compuchef_field(std::string_view lower_field, const CasingFlags& flags);
/// case_compuchef_field on the characters from `from` to the end, in place.
void case_compuchef_field_in_place(std::string& text, std::size_t from, const CasingFlags& flags);

}  // namespace chow
