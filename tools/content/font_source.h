// The font source: "char CODE [LABEL]" and 8 rows of 6 dots ('#' set, '.'
// empty) for every character 1..126.
#pragma once

#include <array>
#include <cstdint>

#include "tools/content/diagnostics.h"
#include "tools/content/source_text.h"

inline constexpr int kFirstFontCode = 1;
inline constexpr int kLastFontCode = 126;
inline constexpr int kGlyphRows = 8;
inline constexpr int kGlyphColumns = 6;

// Dots by character code 0..126, row 0..7 (top first), column 0..5 (left first).
using FontDots = std::array<std::array<std::array<std::uint8_t, kGlyphColumns>, kGlyphRows>, kLastFontCode + 1>;

// Reads the font; every code 1..126 must be given exactly once.
FontDots ReadFontSource(const SourceFile& file, Diagnostics& diagnostics);
