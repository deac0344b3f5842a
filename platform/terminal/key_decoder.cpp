#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <optional>

#include "platform/key_texts.h"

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

// A control sequence taken apart: ESC [ prefix parameters intermediates
// final, each parameter a number with sub-numbers after colons (the kitty
// protocol's "1;1:3" is a modifier 1 with event 3).
struct ControlSequence {
  static constexpr int kParameters = 4, kSubs = 3;
  char prefix = 0;  // one of < = > ? before the parameters, or 0
  int numbers[kParameters][kSubs] = {};
  bool given[kParameters][kSubs] = {};
  bool dollar = false;  // the intermediate byte of a DECRQM answer
  char final = 0;

  // The number at that place, or `absent` when the sequence gave none.
  int Number(int parameter, int sub, int absent) const {
    return given[parameter][sub] ? numbers[parameter][sub] : absent;
  }
};

// The event a sequence reports: the second sub-number of its modifiers.
KeyEvent EventOf(const ControlSequence& s) {
  switch (s.Number(1, 1, 1)) {
    case 2: return KeyEvent::Repeat;
    case 3: return KeyEvent::Release;
    default: return KeyEvent::Press;
  }
}

// The key a kitty protocol sequence (ESC [ code ; modifiers u) names: the
// keys without a character by their codes, characters as typed, Ctrl+letter
// as its control code.
std::optional<std::string> KittyKey(const ControlSequence& s) {
  const int code = s.Number(0, 0, 0);
  switch (code) {
    case 27: return Key(PcKey::Escape);
    case 13: return Key(PcKey::Enter);
    case 9: return Key(PcKey::Tab);
    case 127: return Key(PcKey::Backspace);
    default: break;
  }
  const bool ctrl = ((s.Number(1, 0, 1) - 1) & 4) != 0;
  if (ctrl && code >= 'a' && code <= 'z') {
    return KeyTextWithoutCharacter(PcKey::None, static_cast<char>(code), {true, false, false});
  }
  if (code < 0x20 || code >= 0x110000 || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  std::vector<std::string> typed;
  PushCharacter(static_cast<char32_t>(code), typed);
  if (typed.empty()) return std::nullopt;  // a character code page 437 lacks
  return std::move(typed.front());
}

// A key's identity, the same for its press, repeats and release, and apart
// for every key: by the final letter (ESC [ A and ESC O A are one key), by
// 0x100 + the number of a ~ key (up to 24), by 0x300 + the letter of the
// Linux console's F1..F5 and of ESC O M, by 0x200000 + the code of a kitty
// u key.
constexpr int kTildeKeys = 0x100, kKittyKeys = 0x200000, kConsoleKeys = 0x300;

// What a whole control sequence means: a key, an answer, the edge of a
// paste, or nothing the game knows.
void Interpret(const ControlSequence& s, KeyDecoder& decoder, DecodedInput& input) {
  if (s.prefix == '?') {
    if (s.dollar && s.final == 'y' && s.Number(0, 0, 0) == 2026) input.answers.synchronizedOutput = s.Number(1, 0, 0);
    if (!s.dollar && s.final == 'u') input.answers.keyboardFlags = s.Number(0, 0, 0);
    return;  // anything else asked with ? (the device attributes) is no key
  }
  if (s.prefix != 0 || s.dollar) return;
  std::optional<std::string> key;
  int identity = 0;
  switch (s.final) {
    case 'n':
      // The status report: 0 for a terminal in order, 3 for one that is not,
      // an answer either way.
      if (s.Number(0, 0, -1) == 0 || s.Number(0, 0, -1) == 3) ++input.answers.statusReports;
      return;
    case '~': {
      const int number = s.Number(0, 0, -1);
      if (number == 200) {
        decoder.pasting = true;
        return;
      }
      key = TildeKey(number);
      identity = kTildeKeys + number;
      break;
    }
    case 'u':
      key = KittyKey(s);
      identity = kKittyKeys + s.Number(0, 0, 0);
      break;
    default:
      key = LetterKey(s.final);
      identity = static_cast<unsigned char>(s.final);
      break;
  }
  if (key) input.keys.push_back({std::move(*key), EventOf(s), identity, false});
}

// ESC [ ..., at `c.at` pointing to the ESC.
Step ControlSequenceAt(Cursor& c, KeyDecoder& decoder, DecodedInput& input) {
  // The Linux console's F1..F5: ESC [ [ A..E.
  if (c.left() >= 3 && c.peek(2) == '[') {
    if (c.left() < 4) return Step::NeedMore;
    const unsigned char letter = c.peek(3);
    if (letter >= 'A' && letter <= 'E') {
      input.keys.push_back({*Key(static_cast<PcKey>(static_cast<int>(PcKey::F1) + (letter - 'A'))), KeyEvent::Press,
                            kConsoleKeys + letter, false});
    }
    c.at += 4;
    return Step::Done;
  }
  ControlSequence s;
  int parameter = 0, sub = 0;
  bool ownPrefix = true;  // only the first byte may be a prefix
  bool broken = false;    // parameter bytes out of their order: no key
  std::size_t i = 2;
  while (true) {
    if (i >= kMaxSequence) {
      c.at += i;  // too long to be a key: dropped, up to its end
      decoder.discarding = true;
      return Step::Done;
    }
    if (c.left() <= i) return Step::NeedMore;
    const unsigned char b = c.peek(i);
    if (b >= 0x30 && b <= 0x3F) {  // parameter bytes
      if (b >= '0' && b <= '9') {
        if (parameter < ControlSequence::kParameters && sub < ControlSequence::kSubs) {
          int& n = s.numbers[parameter][sub];
          n = std::min(n, 100'000) * 10 + (b - '0');
          s.given[parameter][sub] = true;
        }
      } else if (b == ';') {
        ++parameter;
        sub = 0;
      } else if (b == ':') {
        ++sub;
      } else if (ownPrefix) {
        s.prefix = static_cast<char>(b);
      } else {
        broken = true;
      }
      ownPrefix = false;
      ++i;
      continue;
    }
    ownPrefix = false;
    if (b >= 0x20 && b <= 0x2F) {  // intermediate bytes
      if (b == '$') s.dollar = true;
      else broken = true;
      ++i;
      continue;
    }
    if (b >= 0x40 && b <= 0x7E) {  // the final byte
      s.final = static_cast<char>(b);
      if (!broken) Interpret(s, decoder, input);
      c.at += i + 1;
      return Step::Done;
    }
    // Not a sequence after all: drop what came of it and read on from this byte.
    c.at += i;
    return Step::Done;
  }
}

// One key starting at an ESC.
Step Escape(Cursor& c, KeyDecoder& decoder, DecodedInput& input) {
  if (c.left() < 2) return Step::NeedMore;
  const unsigned char next = c.peek(1);
  if (next == '[') return ControlSequenceAt(c, decoder, input);
  if (next == 'O') {
    if (c.left() < 3) return Step::NeedMore;
    const unsigned char final = c.peek(2);
    if (final == 'M') {
      input.keys.push_back({*Key(PcKey::KeypadEnter), KeyEvent::Press, kConsoleKeys + final, false});
    } else if (auto key = LetterKey(static_cast<char>(final))) {
      // The same key as ESC [ with that letter.
      input.keys.push_back({std::move(*key), KeyEvent::Press, final, false});
    }
    c.at += 3;
    return Step::Done;
  }
  // ESC before anything else is the Escape key; what follows is read on its
  // own (Alt+x arrives as ESC x, and the game has no Alt).
  input.keys.push_back({*Key(PcKey::Escape), KeyEvent::Press, 0, false});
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

Step Utf8Character(Cursor& c, std::vector<std::string>& typed) {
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
  if (!overlong && !(ch >= 0xD800 && ch <= 0xDFFF) && ch <= 0x10FFFF) PushCharacter(ch, typed);
  return Step::Done;
}

// The end of a bracketed paste.
constexpr std::string_view kPasteEnd = "\x1b[201~";

// One step inside a paste: its end, or one character of it. Any other ESC
// in it is dropped, so that nothing pasted can act as a key of its own.
Step PastedStep(Cursor& c, KeyDecoder& decoder, std::vector<std::string>& typed) {
  const unsigned char b = c.peek();
  if (b == static_cast<unsigned char>(kEsc)) {
    const std::string_view rest = c.bytes.substr(c.at, kPasteEnd.size());
    if (rest == kPasteEnd) {
      decoder.pasting = false;
      c.at += kPasteEnd.size();
    } else if (kPasteEnd.starts_with(rest)) {
      return Step::NeedMore;
    } else {
      ++c.at;
    }
    return Step::Done;
  }
  if (b < 0x80) {
    if (auto key = ByteKey(b)) typed.push_back(std::move(*key));
    ++c.at;
    return Step::Done;
  }
  if (decoder.utf8) return Utf8Character(c, typed);
  PushCharacter(b, typed);
  ++c.at;
  return Step::Done;
}

// Characters as keys: typed, or pasted.
void AddCharacters(std::vector<std::string>& typed, bool pasted, DecodedInput& input) {
  for (std::string& text : typed) input.keys.push_back({std::move(text), KeyEvent::Press, 0, pasted});
  typed.clear();
}

}  // namespace

void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, DecodedInput& input) {
  std::string all = std::move(decoder.pending);
  all.append(bytes);
  Cursor c{all};
  std::vector<std::string> typed;
  while (c.left() > 0) {
    const unsigned char b = c.peek();
    Step step = Step::Done;
    if (decoder.pasting) {
      step = PastedStep(c, decoder, typed);
      AddCharacters(typed, true, input);
      if (step == Step::NeedMore) break;
      continue;
    }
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
      step = Escape(c, decoder, input);
    } else if (b < 0x80) {
      if (auto key = ByteKey(b)) typed.push_back(std::move(*key));
      ++c.at;
    } else if (decoder.utf8) {
      step = Utf8Character(c, typed);
    } else {
      PushCharacter(b, typed);
      ++c.at;
    }
    AddCharacters(typed, false, input);
    if (step == Step::NeedMore) break;
  }
  decoder.pending = all.substr(c.at);
}

bool WaitsForEscapeTimeout(const KeyDecoder& decoder) { return !decoder.pasting && !decoder.pending.empty(); }

void FlushKeys(KeyDecoder& decoder, DecodedInput& input) {
  if (!WaitsForEscapeTimeout(decoder)) return;
  std::string rest;
  rest.swap(decoder.pending);
  if (rest.front() != kEsc) return;  // an unfinished character
  input.keys.push_back({*Key(PcKey::Escape), KeyEvent::Press, 0, false});
  // What followed the ESC is read as ordinary bytes; anything still
  // unfinished among them is dropped.
  DecodeKeys(decoder, std::string_view(rest).substr(1), input);
  if (!decoder.pasting) decoder.pending.clear();
}
