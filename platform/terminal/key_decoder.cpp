#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/key_texts.h"
#include "platform/keyboard.h"

namespace {

constexpr char kEsc = '\x1b';
// A control sequence longer than this is no key: it is dropped, so that a
// stream of parameter bytes cannot grow the pending bytes without bound.
constexpr std::size_t kMaxSequence = 32;

// The key text of a key without a character, named as every backend names it.
std::optional<std::string> Key(PcKey key) { return KeyTextWithoutCharacter(key, 0, {}); }

// What a sequence of the ESC [ ... ~ form means, by its first number.
std::optional<std::string> TildeKey(int number) {
  switch (number) {
    case 1:
    case 7: return Key(PcKey::Home);
    case 2: return Key(PcKey::Insert);
    case 3: return Key(PcKey::Delete);
    case 4:
    case 8: return Key(PcKey::End);
    case 5: return Key(PcKey::PageUp);
    case 6: return Key(PcKey::PageDown);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return Key(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (number - 11)));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return Key(static_cast<PcKey>(static_cast<int>(PcKey::F6) + (number - 17)));
    case 23: return Key(PcKey::F11);
    case 24: return Key(PcKey::F12);  // nothing: no window hands F12 to the game
    default: return std::nullopt;
  }
}

// The final letter shared by ESC [ x (with or without modifier numbers) and
// ESC O x.
std::optional<std::string> LetterKey(char final) {
  switch (final) {
    case 'A': return Key(PcKey::Up);
    case 'B': return Key(PcKey::Down);
    case 'C': return Key(PcKey::Right);
    case 'D': return Key(PcKey::Left);
    case 'H': return Key(PcKey::Home);
    case 'F': return Key(PcKey::End);
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return Key(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (final - 'P')));
    default: return std::nullopt;
  }
}

// The key of one ordinary byte below 0x80.
std::optional<std::string> ByteKey(unsigned char byte) {
  switch (byte) {
    case '\r':
    case '\n': return Key(PcKey::Enter);
    case 0x7F:
    case 0x08: return Key(PcKey::Backspace);
    case '\t': return Key(PcKey::Tab);
    default: break;
  }
  // Ctrl+letter arrives as its control code.
  if (byte >= 1 && byte <= 26)
    return KeyTextWithoutCharacter(PcKey::None, static_cast<char>('a' + byte - 1), {true, false, false});
  if (byte >= 0x20 && byte < 0x7F) return std::string(1, static_cast<char>(byte));
  return std::nullopt;  // NUL (which would read as a scan code) and 28..31
}

// A typed character, as the windows turn typed text into keys.
void PushCharacter(char32_t ch, std::vector<std::string>& keys) {
  std::string utf8;
  if (ch < 0x800) {
    utf8 = {static_cast<char>(0xC0 | ch >> 6), static_cast<char>(0x80 | (ch & 0x3F))};
  } else if (ch < 0x10000) {
    utf8 = {static_cast<char>(0xE0 | ch >> 12), static_cast<char>(0x80 | (ch >> 6 & 0x3F)),
            static_cast<char>(0x80 | (ch & 0x3F))};
  } else {
    utf8 = {static_cast<char>(0xF0 | ch >> 18), static_cast<char>(0x80 | (ch >> 12 & 0x3F)),
            static_cast<char>(0x80 | (ch >> 6 & 0x3F)), static_cast<char>(0x80 | (ch & 0x3F))};
  }
  for (std::string& key : TypedKeyTexts(utf8)) {
    if (key != std::string(1, '\0')) keys.push_back(std::move(key));
  }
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
    if (letter >= 'A' && letter <= 'E') {
      keys.push_back(*Key(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (letter - 'A'))));
    }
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
    if (final == 'M') {
      keys.push_back(*Key(PcKey::KeypadEnter));
    } else if (auto key = LetterKey(static_cast<char>(final))) {
      keys.push_back(std::move(*key));
    }
    c.at += 3;
    return Step::Done;
  }
  // ESC before anything else is the Escape key; what follows is read on its
  // own (Alt+x arrives as ESC x, and the game has no Alt).
  keys.push_back(*Key(PcKey::Escape));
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
  keys.push_back(*Key(PcKey::Escape));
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
