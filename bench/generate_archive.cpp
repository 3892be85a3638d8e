// Writes a synthetic recipe archive of about the given size: recipes of every
// recognised kind, mail chatter and quoted lines between them, some long
// recipes. The same seed always gives the same bytes.
//
//   generate_archive SIZE_MB SEED crlf|lf OUTPUT

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Holds one 64-bit state that each next() advances. Main and the Archive draw from this same
// instance, so the bytes for a seed stay the same only while the order of draws stays the same.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {  // splitmix64: small, fast, fully determined by the seed
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Maps a draw onto 0..n-1 by remainder, so n must be positive. For example, below(3) yields 0, 1
  // or 2.
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

const char* const kWords[] = {
    "apple",  "butter", "sugar",  "flour",   "onion",  "garlic", "pepper", "salt",
    "beef",   "chicken", "pork",  "barley",  "carrot", "celery", "cream",  "milk",
    "egg",    "lemon",  "orange", "vanilla", "cinnamon", "rice", "bean",  "tomato",
    "cheese", "honey",  "walnut", "raisin",  "potato", "broth",  "parsley", "thyme"};
// Derived from the array size, so adding a word to kWords widens every draw over it; here it is
// 32.
constexpr int kWordCount = sizeof(kWords) / sizeof(kWords[0]);

class Archive {
 public:
  // The line ending is chosen once, and every line, empty ones included, ends with it.
  Archive(Random& random, bool crlf) : random_(random), line_end_(crlf ? "\r\n" : "\n") {}

  void line(const std::string& text) {
    out_ += text;
    out_ += line_end_;
  }
  // Joins count random words with single spaces and no space at either end; a count of 0 gives an
  // empty string.
  std::string words(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
      if (i) text += ' ';
      text += kWords[random_.below(kWordCount)];
    }
    return text;
  }
  // Two to four words.
  std::string title() { return words(2 + random_.below(3)); }
  // One draw in 20 gives 120 to 179 lines; the others give 8 to 32.
  int body_length() {
    // Mostly short recipes, now and then a long one close to the limit.
    return random_.below(20) == 0 ? 120 + random_.below(60) : 8 + random_.below(25);
  }
  // Each line is the indent, a quantity of 1 to 4, " c  ", then one to three words, e.g. "  3 c
  // salt onion".
  void ingredient_lines(const std::string& indent, int count) {
    for (int i = 0; i < count; ++i) {
      line(indent + std::to_string(1 + random_.below(4)) + " c  " + words(1 + random_.below(3)));
    }
  }

  // Five kinds, equally likely: a mail header with its blank line, two quoted lines, an origin and
  // SEEN-BY pair, a greeting with a blank line, or one line of nine words.
  void chatter() {
    int kind = random_.below(5);
    if (kind == 0) {
      line("From: cook" + std::to_string(random_.below(1000)) + "@example.org");
      line("Subject: " + words(3));
      line("");
    } else if (kind == 1) {
      line("> " + words(6));
      line("> > " + words(5));
    } else if (kind == 2) {
      line(" * Origin: " + words(2) + " kitchen board (1:234/567)");
      line("SEEN-BY: 1/2 3/4");
    } else if (kind == 3) {
      line("Hello all, here are a few more " + words(1) + " recipes for the echo.");
      line("");
    } else {
      line(words(9));
    }
  }

  // One post in ten, by the draw below, gets the lower-case header.
  void larderly() {
    // Some posts carry the header in lower case.
    line(random_.below(10) == 0 ? "-begin recipe export- larderly version 0.96 beta a"
                                : "-Begin Recipe Export- Larderly version 0.96 Beta A");
    line("");
    line("Title: " + title());
    line("Keywords: " + words(1) + ", " + words(1));
    ingredient_lines("  ", body_length());
    line(" " + words(8));
    line("-End Recipe Export-");
  }
  void compuchef() {
    line("    **********************************************************");
    line("    ***** " + title() + " *****");
    line("    **********************************************************");
    line("");
    line("    Categories: Main dish       Beef            Italian");
    ingredient_lines("    ", body_length());
    line("    " + words(7));
    line("    *** Recipe Via Compu-Chef ***");
  }
  void mealmaster_extract() {
    // v6.14, v6.15 and a later version each take a layout of their own.
    const int version = random_.below(3);
    // Only version 0 (v6.14) closes on 77 hyphens; versions 1 and 2 close on 79.
    const bool v15 = version != 0;
    line(version == 0   ? "------------- Recipe Extracted from Meal-Master (tm) v6.14 ------------------"
         : version == 1 ? "------------- Recipe Extracted from Meal-Master (tm) v6.15 --------------------"
                        : "------------- Recipe Extracted from Meal-Master (tm) v6.20 --------------------");
    line("");
    line("     Title: " + title());
    line("Categories: " + words(1) + " " + words(1));
    line("  Servings: 4");
    line("");
    ingredient_lines("      ", body_length());
    line("");
    line("  " + words(10));
    line("");
    line(v15 ? std::string(79, '-') : std::string(77, '-'));
  }
  void mealmaster_importable() {
    line("---------- Recipe via Meal-Master (tm) v8.02");
    line("");
    line("      Title: " + title());
    line(" Categories: " + words(1) + ", " + words(1));
    line("      Yield: 6 servings");
    line("");
    ingredient_lines("      ", body_length());
    line("");
    line("  " + words(10));
    line("");
    line("-----");
  }
  // The body is cut by a divider line holding one word. Each half draws its own length and halves
  // it, so the two halves usually differ.
  void mealmaster_framed() {
    line("MMMMM----- Recipe via Meal-Master (tm) v8.05");
    line("");
    line("      Title: " + title());
    line(" Categories: " + words(1) + ", " + words(1));
    line("      Yield: 4 servings");
    line("");
    ingredient_lines("      ", body_length() / 2);
    line("MMMMM--------------------" + words(1) + "--------------------");
    ingredient_lines("      ", body_length() / 2);
    line("");
    line("  " + words(10));
    line("");
    line("MMMMM");
  }
  void mrs() {
    line("MRS: MASTER RECIPE SYSTEM 1.0");
    line("TITLE:     " + title());
    line("KEYWORDS:  " + words(1) + " " + words(1));
    ingredient_lines("", body_length());
    line(words(6));
    line("--- ");
  }
  void vittles() {
    line("=====< RECIPE EXTRACTED FROM VITTLES >=====");
    line("");
    line("==========================================");
    line("");
    line("    RECIPE NAME: " + title());
    line("KEY INGREDIENTS: " + words(1) + ", " + words(1));
    ingredient_lines("  ", body_length());
    line("");
    line("--- ");
  }
  void other() {
    line("---Start");
    line(title());
    ingredient_lines("", body_length());
    line("");
    line("---End");
  }
  void griddle() {
    line("%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");
    line("%%%%%  " + title() + "  %%%%%");
    line("%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");
    ingredient_lines("", body_length());
    line("");
    line("--- ");
  }

  // Nine kinds, equally likely; the default takes draw 8.
  void recipe() {
    switch (random_.below(9)) {
      case 0: larderly(); break;
      case 1: compuchef(); break;
      case 2: mealmaster_extract(); break;
      case 3: mealmaster_importable(); break;
      case 4: mrs(); break;
      case 5: vittles(); break;
      case 6: other(); break;
      case 7: mealmaster_framed(); break;
      default: griddle(); break;
    }
  }

  // Returned by reference so main can write the buffer out and clear it in place.
  std::string& bytes() { return out_; }

 private:
  // Refers to the caller's generator, which must outlive the Archive.
  Random& random_;
  std::string line_end_;
  std::string out_;
};

}  // namespace

int main(int argc, char** argv) {
  // Needs exactly four arguments, and the third must be crlf or lf.
  if (argc != 5 || (std::strcmp(argv[3], "crlf") != 0 && std::strcmp(argv[3], "lf") != 0)) {
    std::fprintf(stderr, "usage: %s SIZE_MB SEED crlf|lf OUTPUT\n", argv[0]);
    return 2;
  }
  // SIZE_MB in bytes, e.g. 5 gives 5242880. A size that does not parse as a number gives 0, so the
  // loop below never runs.
  const std::uint64_t target = std::strtoull(argv[1], nullptr, 10) * 1024 * 1024;
  Random random(std::strtoull(argv[2], nullptr, 10));
  std::FILE* out = std::fopen(argv[4], "wb");
  if (!out) {
    std::perror(argv[4]);
    return 1;
  }
  Archive archive(random, std::strcmp(argv[3], "crlf") == 0);
  std::uint64_t written = 0;
  // Only flushed bytes count toward the target. The archive is therefore written in blocks of just
  // over 1 MiB, and the final write adds whatever is left, so the file can pass the target.
  while (written < target) {
    // Zero to two chatter blocks come before each recipe.
    for (int i = random.below(3); i > 0; --i) archive.chatter();
    archive.recipe();
    // Flushes once the buffer passes 1 MiB (1048576 bytes), keeping memory bounded whatever the
    // target.
    if (archive.bytes().size() > (1u << 20)) {
      written += std::fwrite(archive.bytes().data(), 1, archive.bytes().size(), out);
      archive.bytes().clear();
    }
  }
  archive.chatter();  // the last line is never examined: let it be chatter
  // Writes the rest of the buffer, including the closing chatter.
  written += std::fwrite(archive.bytes().data(), 1, archive.bytes().size(), out);
  // A failed close, for example a write failing while buffered data is flushed, ends with status
  // 1.
  if (std::fclose(out) != 0) {
    std::perror(argv[4]);
    return 1;
  }
  return 0;
}
