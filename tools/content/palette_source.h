// The palette sources: lines "INDEX NAME R G B", gathered over all files of
// palette/ into one table of 256 entries, each index and each name once.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "tools/content/diagnostics.h"
#include "tools/content/source_text.h"

struct PaletteColour {
  int r = 0, g = 0, b = 0;  // 6-bit components, 0..63
};

struct Palette {
  std::array<PaletteColour, 256> colours{};  // undefined entries stay black
  std::array<bool, 256> defined{};
  std::array<std::string, 256> names{};
  std::array<SourcePlace, 256> definedAt{};
  std::map<std::string, int> indexOfName;

  // The index of a palette name, or nothing.
  std::optional<int> Find(const std::string& name) const;
};

// Adds the entries of one palette file; faults (bad numbers, an index or a
// name already defined, here or in an earlier file) are reported.
void ReadPaletteSource(const SourceFile& file, Palette& palette, Diagnostics& diagnostics);

// A palette name is a-z, 0-9 and _, and not a number.
bool IsPaletteName(const std::string& word);
