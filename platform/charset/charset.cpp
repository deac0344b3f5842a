/*
 * Packs two sets of glyph drawings into row bytes at compile time and converts text between code
 * page 437 and UTF-8 through a table of 256 characters. The way out is an index into that table;
 * the way back decodes UTF-8 and searches the same table, so an edit there changes both
 * directions. Input that is malformed or has no code is left out of the result without an error.
 * The tables are constant, so calls may come in any order.
 */
#include "platform/charset/charset.h"

#include <array>
#include <cstddef>

namespace {

constexpr const char* kRows8x8[] = {
#include "platform/charset/cp437_8x8.inc"
};
constexpr const char* kRows8x14[] = {
#include "platform/charset/cp437_8x14.inc"
};
// Glyphs are found by position alone, so one row too many or too few in the included list would
// shift the glyphs after it.
static_assert(std::size(kRows8x8) == 256 * 8, "cp437_8x8.inc must hold 256 glyphs of 8 rows");
static_assert(std::size(kRows8x14) == 256 * 14, "cp437_8x14.inc must hold 256 glyphs of 14 rows");

// Turns rows of "." and "#" into row bytes, bit 7 the leftmost dot.
template <std::size_t N>
constexpr std::array<std::uint8_t, N> PackRows(const char* const (&rows)[N]) {
  std::array<std::uint8_t, N> packed{};
  for (std::size_t i = 0; i < N; ++i) {
    std::uint8_t bits = 0;
    for (int c = 0; c < 8; ++c) {
      // Any character but '#' leaves its dot clear: "..##...." packs to 0x20 | 0x10 = 0x30.
      if (rows[i][c] == '#') bits = static_cast<std::uint8_t>(bits | (0x80 >> c));
    }
    packed[i] = bits;
  }
  return packed;
}

// Being constexpr, the packing runs in the build, and a row string so short that it is read past
// its end stops it there.
constexpr auto kGlyphs8x8 = PackRows(kRows8x8);
constexpr auto kGlyphs8x14 = PackRows(kRows8x14);

// What each code looks like, in Unicode. Codes 1..31 and 127 are the PC's
// graphic characters, not control codes.
constexpr std::array<char32_t, 256> kUnicode = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    U' ',  U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0',  U'1', U'2', U'3', U'4', U'5', U'6', U'7',  U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@',  U'A', U'B', U'C', U'D', U'E', U'F', U'G',  U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P',  U'Q', U'R', U'S', U'T', U'U', U'V', U'W',  U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`',  U'a', U'b', U'c', U'd', U'e', U'f', U'g',  U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p',  U'q', U'r', U's', U't', U'u', U'v', U'w',  U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'\u2302',
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};

// What each code is written as where only ASCII can be: the letter without
// its accent, a line or corner as '-', '|', '=' or '+', a block or shade as
// '#', ':' or '.', a symbol as the ASCII character most like it; one
// character each, so that columns stay in line.
constexpr std::array<char, 256> kAscii = {
    ' ', 'o', 'o', 'v', '*', '*', '*', '.', '#', 'o', '#', 'm', 'f', 'd', 'd', '*',
    '>', '<', '|', '!', 'P', 'S', '_', '|', '^', 'v', '>', '<', 'L', '-', '^', 'v',
    ' ', '!', '"', '#', '$', '%', '&', '\'', '(', ')', '*', '+', ',', '-', '.', '/',
    '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ';', '<', '=', '>', '?',
    '@', 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', 'N', 'O',
    'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', '[', '\\', ']', '^', '_',
    '`', 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm', 'n', 'o',
    'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z', '{', '|', '}', '~', '^',
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c', 'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',
    'E', 'a', 'A', 'o', 'o', 'o', 'u', 'u', 'y', 'O', 'U', 'c', 'L', 'Y', 'P', 'f',
    'a', 'i', 'o', 'u', 'n', 'N', 'a', 'o', '?', '-', '-', '2', '4', '!', '<', '>',
    '.', ':', '#', '|', '+', '+', '+', '+', '+', '+', '|', '+', '+', '+', '+', '+',
    '+', '+', '+', '+', '-', '+', '+', '+', '+', '+', '+', '+', '+', '=', '+', '+',
    '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '+', '#', '#', '#', '#', '#',
    'a', 'B', 'G', 'p', 'S', 's', 'u', 't', 'F', 'O', 'O', 'd', '8', 'f', 'e', 'n',
    '=', '+', '>', '<', '|', '|', '/', '~', 'o', '.', '.', 'v', 'n', '2', '#', ' ',
};

// Writes 1 to 4 bytes by the size of `ch`: in the longer forms the lead byte carries the length
// and the top bits, each later byte six more bits under 0x80.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    // U+263A becomes E2 98 BA: 0xE0 | 2, 0x80 | 0x18, 0x80 | 0x3A.
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

}  // namespace

// The span points into the constant table, so it stays valid for the whole run. Code 65 starts at
// byte 520; code 255 ends at byte 2047, the last one.
std::span<const std::uint8_t, 8> Glyph8x8(std::uint8_t code) {
  return std::span<const std::uint8_t, 8>(kGlyphs8x8.data() + code * 8, 8);
}

std::span<const std::uint8_t, 14> Glyph8x14(std::uint8_t code) {
  return std::span<const std::uint8_t, 14>(kGlyphs8x14.data() + code * 14, 14);
}

char32_t Cp437ToUnicode(std::uint8_t code) { return kUnicode[code]; }

char Cp437ToAscii(std::uint8_t code) { return kAscii[code]; }

int UnicodeToCp437(char32_t ch) {
  // Printable ASCII is its own code, which also settles that a space is 32 and not 0, the other
  // blank in the table.
  if (ch >= 0x20 && ch < 0x7F) return static_cast<int>(ch);
  if (ch == U'\u00A0') return 255;
  // Codes 1..31 are looked up too, so the PC's graphic characters round-trip.
  for (int code = 1; code < 256; ++code) {
    if (code != 32 && kUnicode[code] == ch) return code;
  }
  return -1;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
  for (char c : bytes) AppendUtf8(out, kUnicode[static_cast<std::uint8_t>(c)]);
  return out;
}

// Decodes one sequence per turn and looks its character up. The bytes C3 A9 give 3 << 6 | 0x29 =
// 0xE9, which is code 130.
std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    auto lead = static_cast<std::uint8_t>(utf8[i]);
    // The lead byte's top bits tell the length: 110 for 2, 1110 for 3, 11110 for 4. A continuation
    // byte met here gives 0.
    int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    // The second test keeps the loop below from reading past the end when the text stops inside a
    // sequence.
    if (length == 0 || i + length > utf8.size()) {  // not UTF-8: skip the byte
      ++i;
      continue;
    }
    // Strips the length marker: the mask is 0x1F, 0x0F or 0x07 for 2, 3 or 4 bytes.
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      auto next = static_cast<std::uint8_t>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) valid = false;
      ch = (ch << 6) | (next & 0x3F);
    }
    // A broken sequence costs only its lead byte, so what follows is read afresh: C3 41 drops C3
    // and keeps the "A".
    i += valid ? length : 1;
    if (!valid) continue;
    int code = UnicodeToCp437(ch);
    if (code >= 0) out += static_cast<char>(code);
  }
  return out;
}
