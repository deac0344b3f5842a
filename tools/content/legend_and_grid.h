// The two block shapes that image and map sources share: a legend that maps
// characters to values, and a grid of legend characters under a header line.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/content/diagnostics.h"
#include "tools/content/source_text.h"

template <typename T>
using Legend = std::map<char32_t, T>;

// Reads the entries of a legend block. `index` points at the line after
// "legend"; on return it points after the closing "end" line. `resolve` turns
// the value word into a T, reporting what is wrong with it, or returns nothing.
// An entry is one character in column 1 (the blank included), a blank, one
// value and an optional "; comment".
template <typename T, typename Resolve>
void ReadLegend(const SourceFile& file, std::size_t& index, Legend<T>& legend, Diagnostics& diagnostics,
                Resolve resolve) {
  const int headerLine = file.lines[index - 1].number;
  std::map<char32_t, int> lineOf;  // characters of this block, to catch one given twice
  for (; index < file.lines.size(); ++index) {
    const SourceLine& line = file.lines[index];
    const std::u32string& text = line.text;
    if (IsBlankOrComment(text)) continue;
    const auto words = WordsOf(text);
    if (words.size() == 1 && words[0].text == "end") {
      ++index;
      return;
    }
    const char32_t ch = text[0];
    std::u32string rest = text.substr(1);
    if (!rest.empty() && rest[0] != U' ' && rest[0] != U'\t') {
      diagnostics.Error(PlaceOf(file, line.number, 2),
                        "a legend entry is one character, a blank and a value (or \"end\")");
      continue;
    }
    if (const auto semicolon = rest.find(U';'); semicolon != std::u32string::npos) rest.resize(semicolon);
    auto values = WordsOf(rest);
    if (values.size() != 1) {
      diagnostics.Error(PlaceOf(file, line.number, values.empty() ? 1 : values[1].column + 1),
                        values.empty() ? "legend entry for " + QuoteCharacter(ch) + " has no value"
                                       : "legend entry for " + QuoteCharacter(ch) + " has more than one value");
      continue;
    }
    Word value = values[0];
    value.column += 1;  // columns of `rest` start after the legend character
    if (const auto before = lineOf.find(ch); before != lineOf.end()) {
      diagnostics.Error(PlaceOf(file, line.number, 1), "legend character " + QuoteCharacter(ch) +
                                                           " is given twice in this legend (first on line " +
                                                           std::to_string(before->second) + ")");
      continue;
    }
    lineOf[ch] = line.number;
    if (std::optional<T> resolved = resolve(value, PlaceOf(file, line.number, value.column), diagnostics)) {
      legend[ch] = *resolved;
    } else {
      legend.erase(ch);
    }
  }
  diagnostics.Error(PlaceOf(file, headerLine, 1), "legend without its \"end\" line");
}

// Reads `height` rows of exactly `width` legend characters, taken verbatim,
// starting at `index` (the line after the header). On return `index` points
// after the last row read. Returns false when the file ends early.
template <typename T>
bool ReadGrid(const SourceFile& file, std::size_t& index, const SourceLine& header, const std::string& what,
              int width, int height, const Legend<T>& legend, std::vector<T>& cells, Diagnostics& diagnostics) {
  cells.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), T{});
  for (int row = 0; row < height; ++row, ++index) {
    if (index >= file.lines.size()) {
      diagnostics.Error(PlaceOf(file, header.number, 1), what + " has " + std::to_string(row) + " rows, needs " +
                                                             std::to_string(height));
      return false;
    }
    const SourceLine& line = file.lines[index];
    const int length = static_cast<int>(line.text.size());
    if (length != width) {
      diagnostics.Error(PlaceOf(file, line.number, std::min(length, width) + 1),
                        what + ": row " + std::to_string(row + 1) + " is " + std::to_string(length) +
                            " characters wide, needs " + std::to_string(width));
    }
    for (int column = 0; column < std::min(length, width); ++column) {
      const char32_t ch = line.text[static_cast<std::size_t>(column)];
      const auto found = legend.find(ch);
      if (found == legend.end()) {
        diagnostics.Error(PlaceOf(file, line.number, column + 1), "unknown legend character " + QuoteCharacter(ch));
        continue;
      }
      cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)] =
          found->second;
    }
  }
  return true;
}

// "16x16" -> 16, 16.
bool ParseSize(const std::string& word, int& width, int& height);
