/*
 * Parses palette lines into the shared table of 256 entries. ReadPaletteSource tests a line
 * completely before it stores anything, so a faulty line is reported, leaves the table as it was,
 * and reading goes on with the next one. The table is filled across calls, so passing the same
 * Palette for each file is what lets duplicates between files be found.
 */
#include "tools/content/palette_source.h"

#include <algorithm>

std::optional<int> Palette::Find(const std::string& name) const {
  const auto found = indexOfName.find(name);
  if (found == indexOfName.end()) return std::nullopt;
  return found->second;
}

bool IsPaletteName(const std::string& word) {
  if (word.empty()) return false;
  bool allDigits = true;
  for (char ch : word) {
    const bool digit = ch >= '0' && ch <= '9';
    if (!digit && !(ch >= 'a' && ch <= 'z') && ch != '_') return false;
    allDigits = allDigits && digit;
  }
  return !allDigits;  // "7" in a legend means index 7, so no name may look like that
}

void ReadPaletteSource(const SourceFile& file, Palette& palette, Diagnostics& diagnostics) {
  for (const SourceLine& line : file.lines) {
    if (IsBlankOrComment(line.text)) continue;
    const auto words = WordsOf(line.text);
    if (words.size() != 5) {
      // Points at the first surplus word, or just past the line's end when words are missing: a
      // line of 9 characters gives column 10.
      const int column = words.size() > 5 ? words[5].column : static_cast<int>(line.text.size()) + 1;
      diagnostics.Error(PlaceOf(file, line.number, column), "a palette entry is INDEX NAME R G B");
      continue;
    }
    int index = 0;
    // This range check must stay ahead of the table accesses below, which use the index unchecked.
    if (!ParseInteger(words[0].text, index) || index < 0 || index > 255) {
      diagnostics.Error(PlaceOf(file, line.number, words[0].column), "palette index must be 0..255");
      continue;
    }
    const std::string& name = words[1].text;
    if (!IsPaletteName(name)) {
      diagnostics.Error(PlaceOf(file, line.number, words[1].column),
                        "palette name '" + name + "' must be made of a-z, 0-9 and _ (and not be a number)");
      continue;
    }
    int rgb[3] = {};
    // A `continue` inside the inner loop would only move on to the next component, so this flag
    // carries the fault out to skip the line.
    bool componentsOk = true;
    for (int k = 0; k < 3; ++k) {
      const Word& w = words[static_cast<std::size_t>(2 + k)];
      if (!ParseInteger(w.text, rgb[k]) || rgb[k] < 0 || rgb[k] > 63) {
        diagnostics.Error(PlaceOf(file, line.number, w.column), "colour component must be 0..63");
        componentsOk = false;
        break;
      }
    }
    if (!componentsOk) continue;
    const auto at = PlaceOf(file, line.number, words[0].column);
    if (palette.defined[static_cast<std::size_t>(index)]) {
      diagnostics.Error(at, "palette index " + std::to_string(index) + " is already defined at " +
                                FormatPlace(palette.definedAt[static_cast<std::size_t>(index)]));
      continue;
    }
    // The name map yields the index of the earlier entry, and definedAt yields its place from that
    // index.
    if (const auto other = palette.Find(name)) {
      diagnostics.Error(PlaceOf(file, line.number, words[1].column),
                        "palette name '" + name + "' is already defined at " +
                            FormatPlace(palette.definedAt[static_cast<std::size_t>(*other)]));
      continue;
    }
    const auto i = static_cast<std::size_t>(index);
    // These five are set together: names and indexOfName must mirror each other, and the duplicate
    // messages rely on definedAt being set wherever `defined` is true.
    palette.colours[i] = PaletteColour{rgb[0], rgb[1], rgb[2]};
    palette.defined[i] = true;
    palette.names[i] = name;
    palette.definedAt[i] = at;
    palette.indexOfName[name] = index;
  }
}
