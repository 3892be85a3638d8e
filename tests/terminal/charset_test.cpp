#include "terminal/charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace chow {
namespace {

TEST(Charset, Utf8IsRecognisedByAnySpelling) {
  struct Case {
    const char* codeset;
    bool utf8;
  };
  // Case and hyphen do not matter for UTF-8, while another UTF encoding and the empty name are not
  // UTF-8.
  const Case cases[] = {{"UTF-8", true}, {"utf8", true}, {"UTF8", true}, {"utf-8", true},
                        {"ISO-8859-1", false}, {"ANSI_X3.4-1968", false}, {"UTF-16", false}, {"", false}};
  for (const Case& c : cases) EXPECT_EQ(is_utf8_codeset(c.codeset), c.utf8) << c.codeset;
}

TEST(Charset, GlyphsInASetOrTheirStandIns) {
  struct Case {
    const char* codeset;
    int byte;
    std::string shown;
  };
  // Byte 0 always shows as a space; 0xFF is the no-break space in Latin-1 but a plain space in
  // ASCII, and lines, corners and blocks fall back to -, =, |, + and #.
  const Case cases[] = {
      {"UTF-8", 0xC4, "\u2500"},          {"UTF-8", 0x82, "\u00E9"},
      // Latin-1 has the accented letters and signs, not the lines and blocks.
      {"ISO-8859-1", 0x82, "\xE9"},       {"ISO-8859-1", 0xF8, "\xB0"},  {"ISO-8859-1", 0xFF, "\xA0"},
      {"ISO-8859-1", 0xC4, "-"},          {"ISO-8859-1", 0xCD, "="},     {"ISO-8859-1", 0xB3, "|"},
      {"ISO-8859-1", 0xBA, "|"},          {"ISO-8859-1", 0xDA, "+"},     {"ISO-8859-1", 0xC5, "+"},
      {"ISO-8859-1", 0xBC, "+"},          {"ISO-8859-1", 0xDC, "#"},     {"ISO-8859-1", 0xB1, "#"},
      {"ISO-8859-1", 0xFE, "#"},          {"ISO-8859-1", 0x01, "?"},     {"ISO-8859-1", 0xE0, "?"},
      {"ISO-8859-1", 'A', "A"},           {"ISO-8859-1", 0x00, " "},
      // The C locale's ASCII: nothing above 127 gets through.
      {"ANSI_X3.4-1968", 0x82, "?"},      {"ANSI_X3.4-1968", 0xFF, " "}, {"ANSI_X3.4-1968", 0xDC, "#"},
      {"ANSI_X3.4-1968", '~', "~"},
      // A set that has the lines gets them.
      {"CP437", 0xC4, "\xC4"},            {"CP437", 0xDC, "\xDC"},
      // A set iconv does not know is taken for ASCII.
      {"NO-SUCH-CODESET", 0x82, "?"},     {"NO-SUCH-CODESET", 0xC4, "-"}, {"NO-SUCH-CODESET", 'z', "z"},
  };
  for (const Case& c : cases) {
    // The index is the byte taken as an unsigned value from 0 to 255.
    EXPECT_EQ(glyphs_for_codeset(c.codeset)[static_cast<std::uint8_t>(c.byte)], c.shown)
        << c.codeset << " " << c.byte;
  }
}

// Control bytes would move the terminal's cursor or ring it; bytes above 127
// are not ASCII.
TEST(Charset, AnAsciiTerminalGetsOnlyPrintableAscii) {
  for (const char* codeset : {"ANSI_X3.4-1968", "NO-SUCH-CODESET"}) {
    const GlyphSet glyphs = glyphs_for_codeset(codeset);
    for (int byte = 0; byte < 256; ++byte) {
      const std::string_view shown = glyphs[static_cast<std::uint8_t>(byte)];
      // Each of the 256 bytes must become exactly one character from 32 to 126.
      ASSERT_EQ(shown.size(), 1u) << codeset << " " << byte;
      EXPECT_TRUE(shown[0] >= 32 && shown[0] < 127) << codeset << " " << byte;
    }
  }
}

// Sets LC_ALL for one scope, then restores the earlier value or unsets it if there was none, so
// the locale of one block does not leak into the next test.
class LocaleEnvironment {
 public:
  explicit LocaleEnvironment(const char* lc_all) {
    if (const char* before = std::getenv("LC_ALL")) before_ = before;
    ::setenv("LC_ALL", lc_all, 1);
  }
  ~LocaleEnvironment() {
    if (before_) {
      ::setenv("LC_ALL", before_->c_str(), 1);
    } else {
      ::unsetenv("LC_ALL");
    }
  }

 private:
  std::optional<std::string> before_;
};

// locale_codeset has to report the codeset that LC_ALL names, and the last check shows that
// neither block left LC_CTYPE other than C.
TEST(Charset, TheLocalesSetIsReadAndTheProcessStaysInTheCLocale) {
  {
    LocaleEnvironment c_locale("C");
    EXPECT_EQ(locale_codeset(), "ANSI_X3.4-1968");
  }
  {
    LocaleEnvironment utf8_locale("C.UTF-8");
    // Setting the locale from the environment shows whether C.UTF-8 exists here. When it does not,
    // the skip returns and the destructor still restores LC_ALL; when it does, LC_CTYPE goes back
    // to C before locale_codeset is called.
    if (std::setlocale(LC_CTYPE, "") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(locale_codeset(), "UTF-8");
  }
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

}  // namespace
}  // namespace chow
