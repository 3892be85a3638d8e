#include "terminal/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <clocale>
#include <optional>

#include "text/cp437.h"
#include "text/text.h"

namespace chow {

namespace {

struct StandIn {
  char32_t first;
  char32_t last;
  char ascii;
};

// Checked in order, the first range holding the code point wins; a glyph in
// none of them is drawn as "?". A new row goes above any wider range that
// holds it.
constexpr StandIn kStandIns[] = {
    {0x00A0, 0x00A0, ' '},  // no-break space
    {0x2500, 0x2501, '-'},  // ─ ━
    {0x2550, 0x2550, '='},  // ═
    {0x2502, 0x2503, '|'},  // │ ┃
    {0x2551, 0x2551, '|'},  // ║
    {0x2500, 0x257F, '+'},  // every other box line: corners, tees, crossings
    {0x2580, 0x259F, '#'},  // ▀ ▄ █ ▌ ▐ ░ ▒ ▓
    {0x25A0, 0x25A0, '#'},  // ■
};

class Converter {
 public:
  explicit Converter(std::string_view codeset)
      : handle_(::iconv_open(std::string(codeset).c_str(), "UTF-8")) {}
  ~Converter() {
    if (usable()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  /// One glyph in the set, or nothing when the set lacks it.
  std::optional<std::string> convert(std::string_view utf8) {
    std::string in(utf8);
    char out[32];
    char* in_at = in.data();
    std::size_t in_left = in.size();
    char* out_at = out;
    std::size_t out_left = sizeof out;
    ::iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    if (::iconv(handle_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    // A set with shift states ends each glyph in its initial state.
    if (::iconv(handle_, nullptr, nullptr, &out_at, &out_left) == static_cast<std::size_t>(-1)) {
      return std::nullopt;
    }
    return std::string(out, static_cast<std::size_t>(out_at - out));
  }

 private:
  iconv_t handle_;
};

std::string glyph_in(Converter& converter, std::uint8_t byte) {
  const char32_t code_point = cp437_code_point(byte);
  if (converter.usable()) {
    if (auto converted = converter.convert(cp437_glyph(byte))) return *converted;
  } else if (code_point < 0x80) {
    return std::string(1, static_cast<char>(code_point));
  }
  return std::string(1, stand_in_for(code_point));
}

}  // namespace

const GlyphSet& GlyphSet::utf8() {
  static const GlyphSet set = [] {
    std::array<std::string, 256> glyphs;
    for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
      glyphs[byte] = std::string(cp437_glyph(static_cast<std::uint8_t>(byte)));
    }
    return GlyphSet(std::move(glyphs));
  }();
  return set;
}

bool is_utf8_codeset(std::string_view codeset) {
  std::string letters_and_digits;
  for (char c : codeset) {
    if (c != '-' && c != '_') letters_and_digits += ascii_lower(c);
  }
  return letters_and_digits == "utf8";
}

char stand_in_for(char32_t code_point) {
  for (const StandIn& stand_in : kStandIns) {
    if (code_point >= stand_in.first && code_point <= stand_in.last) return stand_in.ascii;
  }
  return '?';
}

GlyphSet glyphs_for_codeset(std::string_view codeset) {
  if (is_utf8_codeset(codeset)) return GlyphSet::utf8();
  Converter converter(codeset);
  std::array<std::string, 256> glyphs;
  for (std::size_t byte = 0; byte < glyphs.size(); ++byte) {
    glyphs[byte] = glyph_in(converter, static_cast<std::uint8_t>(byte));
  }
  return GlyphSet(std::move(glyphs));
}

std::string locale_codeset() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string previous = current != nullptr ? current : "C";
  // A locale that is not installed leaves LC_CTYPE at "C", whose set is
  // ASCII: what the C library itself would then print.
  std::setlocale(LC_CTYPE, "");
  std::string codeset = ::nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, previous.c_str());
  return codeset;
}

}  // namespace chow
