#pragma once
// The casing flags from CHOW.CFG and the title and keyword casing rules
// shared by the splitter and every converter.

#include <string>
#include <string_view>

#include "platform/files.h"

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
CasingFlags read_options(FileSystem& files);

/// Blanks removed at both ends; upper case if flag 1 is 1, else lower case
/// and capitalised.
std::string case_title(std::string_view text, const CasingFlags& flags);
/// Blanks removed at both ends, lower case, "misc" for an empty text, then
/// the keyword style of the flags.
std::string case_keywords(std::string_view text, const CasingFlags& flags);
/// Upper-cases the first character and every character behind a space, "-"
/// or "(".
std::string capitalise_words(std::string_view text);

}  // namespace chow
