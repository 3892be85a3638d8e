#include "terminal/key_decoder.h"

#include "text/cp437.h"
#include "terminal/keyboard.h"

namespace chow {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
// A sequence longer than this is noise, not a key.
constexpr std::size_t kLongestSequence = 32;

std::string scan_key(char code) { return std::string{'\0', code}; }

std::string plain_key(std::uint8_t byte) {
  switch (byte) {
    case '\r':
    case '\n':
      return "\r";
    case 8:
    case 127:
      return "\b";
    case 0:
      return scan_key(3);  // Ctrl-@ reads as NUL and scan code 3 on a PC
    default:
      return std::string(1, static_cast<char>(byte));
  }
}

// Keys of the "ESC [ n ~" form, by n; empty where n names no key.
std::string tilde_key(int number) {
  switch (number) {
    case 1: case 7: return scan_key(scan::kHome);
    case 2: return scan_key(scan::kInsert);
    case 3: return scan_key(scan::kDelete);
    case 4: case 8: return scan_key(scan::kEnd);
    case 5: return scan_key(scan::kPageUp);
    case 6: return scan_key(scan::kPageDown);
    case 11: return scan_key(scan::kF1);
    case 12: return scan_key(scan::kF2);
    case 13: return scan_key(scan::kF3);
    case 14: return scan_key(scan::kF4);
    case 15: return scan_key(scan::kF5);
    case 17: return scan_key(scan::kF6);
    case 18: return scan_key(scan::kF7);
    case 19: return scan_key(scan::kF8);
    case 20: return scan_key(scan::kF9);
    case 21: return scan_key(scan::kF10);
    case 23: return scan_key(scan::kF11);
    case 24: return scan_key(scan::kF12);
    default: return {};
  }
}

// Keys named by the final letter of "ESC [ ... x" or "ESC O x"; modifiers
// in the parameters are ignored, as the PC keys they stand for have none.
std::string letter_key(char final) {
  switch (final) {
    case 'A': return scan_key(scan::kUp);
    case 'B': return scan_key(scan::kDown);
    case 'C': return scan_key(scan::kRight);
    case 'D': return scan_key(scan::kLeft);
    case 'H': return scan_key(scan::kHome);
    case 'F': return scan_key(scan::kEnd);
    case 'P': return scan_key(scan::kF1);
    case 'Q': return scan_key(scan::kF2);
    case 'R': return scan_key(scan::kF3);
    case 'S': return scan_key(scan::kF4);
    default: return {};
  }
}

// The Linux console sends F1-F5 as "ESC [ [ A" to "ESC [ [ E".
std::string console_function_key(char final) {
  if (final < 'A' || final > 'E') return {};
  return scan_key(static_cast<char>(scan::kF1 + (final - 'A')));
}

std::string csi_key(std::string_view body, char final) {
  if (!body.empty() && (body[0] == '<' || body[0] == '>' || body[0] == '?' || body[0] == '=')) return {};
  if (final != '~') return letter_key(final);
  int number = 0;
  for (char c : body) {
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
    if (number > 1000) return {};
  }
  return tilde_key(number);
}

bool is_final(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool is_parameter(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }

std::size_t utf8_length(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

char32_t utf8_code_point(std::string_view bytes) {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  char32_t code_point = lead & (bytes.size() == 2 ? 0x1F : bytes.size() == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    code_point = (code_point << 6) | (static_cast<std::uint8_t>(bytes[i]) & 0x3F);
  }
  return code_point;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<std::uint8_t>(c));
}

void KeyDecoder::feed(std::uint8_t byte) {
  if (pending_.empty()) {
    start(byte);
  } else if (static_cast<std::uint8_t>(pending_[0]) == kEsc) {
    continue_escape(byte);
  } else {
    continue_utf8(byte);
  }
}

void KeyDecoder::start(std::uint8_t byte) {
  if (byte == kEsc || utf8_length(byte) > 1) {
    pending_.assign(1, static_cast<char>(byte));
  } else {
    emit(plain_key(byte));
  }
}

void KeyDecoder::continue_escape(std::uint8_t byte) {
  if (pending_.size() == 1) {
    if (byte == '[' || byte == 'O') {
      pending_ += static_cast<char>(byte);
      return;
    }
    // Esc followed by anything else: the Esc key, then that byte anew.
    pending_.clear();
    emit(std::string(1, static_cast<char>(kEsc)));
    start(byte);
    return;
  }
  const bool console_form = pending_.size() >= 3 && pending_[2] == '[';
  if (pending_.size() == 2 && pending_[1] == '[' && byte == '[') {
    pending_ += static_cast<char>(byte);
  } else if (console_form || is_final(byte)) {
    pending_ += static_cast<char>(byte);
    finish_escape();
  } else if (is_parameter(byte)) {
    if (pending_.size() < kLongestSequence) {
      pending_ += static_cast<char>(byte);
    } else {
      overlong_ = true;
    }
  } else {
    // Broken off: drop what came so far and read this byte on its own.
    pending_.clear();
    overlong_ = false;
    start(byte);
  }
}

void KeyDecoder::finish_escape() {
  const char final = pending_.back();
  std::string key;
  if (overlong_) {
    overlong_ = false;
  } else if (pending_[1] == 'O') {
    key = letter_key(final);
  } else if (pending_.size() == 4 && pending_[2] == '[') {
    key = console_function_key(final);
  } else {
    key = csi_key(std::string_view(pending_).substr(2, pending_.size() - 3), final);
  }
  pending_.clear();
  if (!key.empty()) emit(std::move(key));
}

void KeyDecoder::continue_utf8(std::uint8_t byte) {
  if ((byte & 0xC0) != 0x80) {
    pending_.clear();
    start(byte);
    return;
  }
  pending_ += static_cast<char>(byte);
  if (pending_.size() < utf8_length(static_cast<std::uint8_t>(pending_[0]))) return;
  // Characters without a code page 437 form cannot be typed on the PC.
  const int cp437 = cp437_byte_for(utf8_code_point(pending_));
  pending_.clear();
  if (cp437 >= 0) emit(std::string(1, static_cast<char>(cp437)));
}

void KeyDecoder::input_paused() {
  if (pending_.size() == 1 && static_cast<std::uint8_t>(pending_[0]) == kEsc) {
    emit(std::string(1, static_cast<char>(kEsc)));
  }
  pending_.clear();
  overlong_ = false;
}

std::string KeyDecoder::take_key() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  keys_.clear();
  pending_.clear();
  overlong_ = false;
}

}  // namespace chow
