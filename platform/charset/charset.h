// The PC character set (code page 437): glyph shapes for the text cells of the
// screen modes, and the mapping between its 256 codes and Unicode.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Glyph rows, top to bottom; in each row byte bit 7 is the leftmost dot.
std::span<const std::uint8_t, 8> Glyph8x8(std::uint8_t code);
std::span<const std::uint8_t, 14> Glyph8x14(std::uint8_t code);

// The Unicode character a code looks like (code 0 shows as a blank).
char32_t Cp437ToUnicode(std::uint8_t code);
// The ASCII character that stands in for a code where a character set lacks
// what it looks like (printable ASCII is itself).
char Cp437ToAscii(std::uint8_t code);
// The code for a Unicode character, or -1 when the character set has none.
// Printable ASCII maps to itself.
int UnicodeToCp437(char32_t ch);

// Byte text in the PC character set as UTF-8, and back (characters without a
// code are dropped).
std::string Cp437ToUtf8(std::string_view bytes);
std::string Utf8ToCp437(std::string_view utf8);
