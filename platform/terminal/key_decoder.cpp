#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/charset/charset.h"
#include "platform/keyboard.h"

namespace {

constexpr char kEsc = '\x1b';
// A control sequence longer than this is no key: it is dropped, so that a
// stream of parameter bytes cannot grow the pending bytes without bound.
constexpr std::size_t kMaxSequence = 32;

std::string ScanKey(char code) { return std::string{'\0', code}; }

// Scan code of F11 on the extended keyboard, as the window gives it.
constexpr char kScanF11 = static_cast<char>(0x85);

// What a sequence of the ESC [ ... ~ form means, by its first number.
std::optional<std::string> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return ScanKey(scan::Home);
    case 2: return ScanKey(scan::Insert);
    case 3: return ScanKey(scan::Delete);
    case 4:
    case 8: return ScanKey(scan::End);
    case 5: return ScanKey(scan::PageUp);
    case 6: return ScanKey(scan::PageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return ScanKey(static_cast<char>(scan::F1 + (number - 11)));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return ScanKey(static_cast<char>(scan::F1 + 5 + (number - 17)));
    case 23: return ScanKey(kScanF11);
    default: return std::nullopt;  // F12 and the rest: no key of the game
  }
}

// The final letter shared by ESC [ x (with or without modifier numbers) and
// ESC O x.
std::optional<std::string> LetterKey(char final) {
  switch (final) {
    case 'A': return kKeyUp;
    case 'B': return kKeyDown;
    case 'C': return kKeyRight;
    case 'D': return kKeyLeft;
    case 'H': return ScanKey(scan::Home);
    case 'F': return ScanKey(scan::End);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return ScanKey(static_cast<char>(scan::F1 + (final - 'P')));
    default: return std::nullopt;
  }
}

// The key of one ordinary byte below 0x80.
std::optional<std::string> ByteKey(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n': return kKeyEnter;
    case 0x7F:
    case 0x08: return kKeyBackspace;
    case '\t': return std::string{"\t"};
    default: break;
  }
  // Ctrl+letter: its control code, as the window gives it.
  if (byte >= 1 && byte <= 26) return std::string(1, static_cast<char>(byte));
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  return std::nullopt;  // NUL (which would read as a scan code) and 28..31
}

void PushCharacter(char32_t ch, std::vector<std::string>& keys) {
  const int code = UnicodeToCp437(ch);
  if (code > 0) keys.emplace_back(1, static_cast<char>(code));
}

enum class Step { Done, NeedMore };

struct Cursor {
  std::string_view bytes;
  std::size_t at = 0;
  std::size_t left() const { return bytes.size() - at; }
  unsigned char peek(std::size_t ahead = 0) const { return static_cast<unsigned char>(bytes[at + ahead]); }
};

// ESC [ parameters intermediates final, at `c.at` pointing to the ESC.
Step ControlSequence(Cursor& c, bool& discarding, std::vector<std::string>& keys) {
  // The Linux console's F1..F5: ESC [ [ A..E.
  if (c.left() >= 3 && c.peek(2) == '[') {
    if (c.left() < 4) return Step::NeedMore;
    const unsigned char letter = c.peek(3);
    if (letter >= 'A' && letter <= 'E') keys.push_back(ScanKey(static_cast<char>(scan::F1 + (letter - 'A'))));
    c.at += 4;
    return Step::Done;
  }
  std::size_t i = 2;
  int first = -1;  // the first number, if any
  bool firstDone = false;
  while (true) {
    if (i >= kMaxSequence) {
      c.at += i;  // too long to be a key: dropped, up to its end
      discarding = true;
      return Step::Done;
    }
    if (c.left() <= i) return Step::NeedMore;
    const unsigned char b = c.peek(i);
    if (b >= 0x30 && b <= 0x3F) {  // parameter bytes
      if (b >= '0' && b <= '9' && !firstDone)
        first = std::min(first < 0 ? 0 : first, 10000) * 10 + (b - '0');
      else
        firstDone = true;
      ++i;
      continue;
    }
    if (b >= 0x20 && b <= 0x2F) {  // intermediate bytes
      firstDone = true;
      ++i;
      continue;
    }
    if (b >= 0x40 && b <= 0x7E) {  // the final byte
      std::optional<std::string> key = b == '~' ? TildeKey(first) : LetterKey(static_cast<char>(b));
      if (key) keys.push_back(std::move(*key));
      c.at += i + 1;
      return Step::Done;
    }
    // Not a sequence after all: drop what came of it and read on from this byte.
    c.at += i;
    return Step::Done;
  }
}

// One key starting at an ESC.
Step Escape(Cursor& c, bool& discarding, std::vector<std::string>& keys) {
  if (c.left() < 2) return Step::NeedMore;
  const unsigned char next = c.peek(1);
  if (next == '[') return ControlSequence(c, discarding, keys);
  if (next == 'O') {
    if (c.left() < 3) return Step::NeedMore;
    const unsigned char final = c.peek(2);
    if (final == 'M')
      keys.push_back(kKeyEnter);  // the keypad's Enter
    else if (auto key = LetterKey(static_cast<char>(final)))
      keys.push_back(std::move(*key));
    c.at += 3;
    return Step::Done;
  }
  // ESC before anything else is the Escape key; what follows is read on its
  // own (Alt+x arrives as ESC x, and the game has no Alt).
  keys.push_back(kKeyEscape);
  c.at += 1;
  return Step::Done;
}

// The length of the UTF-8 character a lead byte starts, or 0 if it starts none.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

Step Utf8Character(Cursor& c, std::vector<std::string>& keys) {
  const std::size_t length = Utf8Length(c.peek());
  if (length == 0) {
    ++c.at;  // a stray continuation byte or an invalid lead
    return Step::Done;
  }
  char32_t ch = c.peek() & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if (c.left() <= k) return Step::NeedMore;
    const unsigned char b = c.peek(k);
    if ((b & 0xC0) != 0x80) {
      c.at += k;  // broken off: drop what came, read on from this byte
      return Step::Done;
    }
    ch = ch << 6 | (b & 0x3F);
  }
  c.at += length;
  // Overlong forms and surrogates are no characters.
  const bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
  if (!overlong && !(ch >= 0xD800 && ch <= 0xDFFF) && ch <= 0x10FFFF) PushCharacter(ch, keys);
  return Step::Done;
}

}  // namespace

void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::vector<std::string>& keys) {
  std::string all = std::move(decoder.pending);
  all.append(bytes);
  Cursor c{all};
  while (c.left() > 0) {
    const unsigned char b = c.peek();
    Step step = Step::Done;
    if (decoder.discarding) {
      // Parameter and intermediate bytes go on with the sequence, its final
      // byte ends it, and anything else was not part of it.
      if (b >= 0x20 && b <= 0x7E) {
        decoder.discarding = b < 0x40;
        ++c.at;
        continue;
      }
      decoder.discarding = false;
    }
    if (b == static_cast<unsigned char>(kEsc)) {
      step = Escape(c, decoder.discarding, keys);
    } else if (b < 0x80) {
      if (auto key = ByteKey(b)) keys.push_back(std::move(*key));
      ++c.at;
    } else if (decoder.utf8) {
      step = Utf8Character(c, keys);
    } else {
      PushCharacter(b, keys);
      ++c.at;
    }
    if (step == Step::NeedMore) break;
  }
  decoder.pending = all.substr(c.at);
}

void FlushKeys(KeyDecoder& decoder, std::vector<std::string>& keys) {
  std::string rest;
  rest.swap(decoder.pending);
  if (rest.empty() || rest.front() != kEsc) return;  // an unfinished character
  keys.push_back(kKeyEscape);
  // What followed the ESC is read as ordinary bytes; anything still
  // unfinished among them is dropped.
  DecodeKeys(decoder, std::string_view(rest).substr(1), keys);
  decoder.pending.clear();
}

void TakeTerminalKey(KeyboardState& keyboard, std::string text) {
  const bool waiting =
      std::any_of(keyboard.buffer.begin(), keyboard.buffer.end(), [&](const QueuedKey& k) { return k.text == text; });
  if (!waiting) KeyPressed(keyboard, std::move(text), 0, false);
}
