/*
 * Tests KeyDecoder, which turns terminal bytes into PC keys: a plain character is itself, and a
 * special key is a zero byte followed by its scan code. The cases cover escape sequences, input
 * split across feeds, pauses and UTF-8.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/keyboard.h"

namespace chow {
namespace {

// Builds a PC special key: a zero byte and then the scan code, two characters in all.
std::string key(char scan_code) { return std::string{'\0', scan_code}; }

struct Row {
  const char* name;
  std::string bytes;
  std::vector<std::string> keys;
  bool then_pause = false;  // no further byte comes in time
};

// Uses a fresh decoder for each row, signals a pause if the row asks for one, and then takes every
// key that is ready.
std::vector<std::string> decode(const Row& row) {
  KeyDecoder decoder;
  decoder.feed(row.bytes);
  if (row.then_pause) decoder.input_paused();
  std::vector<std::string> keys;
  while (decoder.has_key()) keys.push_back(decoder.take_key());
  return keys;
}

TEST(KeyDecoder, DecodesTheTerminalsKeysIntoPcKeys) {
  // A lone Esc becomes a key only after a pause, because more bytes could still extend it.
  // Modifier fields such as ;5 or ;2 are dropped, so Ctrl-arrow and Shift-Del give the plain key.
  // Unknown or cut-off sequences give nothing, a NUL byte becomes scan code 3, and UTF-8
  // characters map to their code page 437 byte or are dropped.
  const Row rows[] = {
      {"letters", "aZ5", {"a", "Z", "5"}},
      {"Enter as CR", "\r", {"\r"}},
      {"Enter as LF", "\n", {"\r"}},
      {"Backspace as DEL", "\x7f", {"\b"}},
      {"Backspace as Ctrl-H", "\b", {"\b"}},
      {"Ctrl-Z is a key", "\x1a", {"\x1a"}},
      {"Ctrl-@", std::string(1, '\0'), {key(3)}},
      {"arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {key(scan::kUp), key(scan::kDown), key(scan::kRight), key(scan::kLeft)}},
      {"arrows, application mode", "\x1bOA\x1bOD", {key(scan::kUp), key(scan::kLeft)}},
      {"Ctrl-arrow as the arrow", "\x1b[1;5C", {key(scan::kRight)}},
      {"F1-F4 xterm", "\x1bOP\x1bOQ\x1bOR\x1bOS", {key(scan::kF1), key(scan::kF2), key(scan::kF3), key(scan::kF4)}},
      {"F1-F5 vt", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~",
       {key(scan::kF1), key(scan::kF2), key(scan::kF3), key(scan::kF4), key(scan::kF5)}},
      {"F6-F12", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
       {key(scan::kF6), key(scan::kF7), key(scan::kF8), key(scan::kF9), key(scan::kF10), key(scan::kF11), key(scan::kF12)}},
      {"F1-F5 Linux console", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {key(scan::kF1), key(scan::kF2), key(scan::kF3), key(scan::kF4), key(scan::kF5)}},
      {"Home", "\x1b[H\x1b[1~\x1b[7~\x1bOH", {key(scan::kHome), key(scan::kHome), key(scan::kHome), key(scan::kHome)}},
      {"End", "\x1b[F\x1b[4~\x1b[8~\x1bOF", {key(scan::kEnd), key(scan::kEnd), key(scan::kEnd), key(scan::kEnd)}},
      {"Ins Del PgUp PgDn", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~",
       {key(scan::kInsert), key(scan::kDelete), key(scan::kPageUp), key(scan::kPageDown)}},
      {"Shift-Del as Del", "\x1b[3;2~", {key(scan::kDelete)}},
      {"Esc alone, once nothing follows", "\x1b", {"\x1b"}, true},
      {"Esc waits for what follows", "\x1b", {}},
      {"Esc then a letter", "\x1bq", {"\x1b", "q"}},
      {"Esc twice", "\x1b\x1b", {"\x1b", "\x1b"}, true},
      {"unknown sequences are swallowed", "a\x1b[99~\x1b[Zb\x1b[<0;3;4Mc\x1bO5X", {"a", "b", "c"}},
      {"a sequence cut off by a new one", "\x1b[1\x1b[A", {key(scan::kUp)}},
      {"a sequence cut off by a pause", "\x1b[1", {}, true},
      {"overlong noise", "\x1b[" + std::string(100, '1') + "~x", {"x"}},
      {"UTF-8 to code page 437", "\xc3\xa9\xe2\x94\x80\xc2\xa3", {"\x82", "\xc4", "\x9c"}},
      {"characters without a PC form", "\xe2\x82\xac" "a", {"a"}},
      {"a broken UTF-8 sequence", "\xc3" "a", {"a"}},
  };
  // The row's name labels any failure.
  for (const Row& row : rows) EXPECT_EQ(decode(row), row.keys) << row.name;
}

TEST(KeyDecoder, SequencesMayArriveInPieces) {
  KeyDecoder decoder;
  // After "\x1b[" no key is ready, but incomplete() reports the half sequence; the pieces "2" and
  // "4~" then finish "\x1b[24~", which is F12.
  decoder.feed("\x1b[");
  EXPECT_FALSE(decoder.has_key());
  EXPECT_TRUE(decoder.incomplete());
  decoder.feed("2");
  decoder.feed("4~");
  EXPECT_EQ(decoder.take_key(), key(scan::kF12));
  EXPECT_FALSE(decoder.incomplete());
}

TEST(KeyDecoder, ResetForgetsKeysAndHalfSequences) {
  KeyDecoder decoder;
  decoder.feed("ab\x1b[1");
  // reset drops the queued a and b and the unfinished "\x1b[1", so the "~" that follows is a key
  // on its own; take_key on an empty decoder then gives the empty string.
  decoder.reset();
  decoder.feed("~");
  EXPECT_EQ(decoder.take_key(), "~");
  EXPECT_EQ(decoder.take_key(), "");
}

}  // namespace
}  // namespace chow
