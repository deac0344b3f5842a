/*
 * Reads the font as a run of header lines, each followed by its dot grid, and then checks that no
 * character was left out. The line number kept for each code serves both that check and the report
 * of a code given twice. A fault is reported and reading goes on with the lines that follow.
 */
#include "tools/content/font_source.h"

#include "tools/content/legend_and_grid.h"

FontDots ReadFontSource(const SourceFile& file, Diagnostics& diagnostics) {
  FontDots dots{};
  const Legend<std::uint8_t> legend = {{U'#', 1}, {U'.', 0}};
  // Indexed by code; 0 means not given yet, which works because line numbers start at 1.
  std::array<int, kLastFontCode + 1> givenOnLine{};
  std::size_t index = 0;
  while (index < file.lines.size()) {
    const SourceLine& header = file.lines[index++];
    if (IsBlankOrComment(header.text)) continue;
    const auto words = WordsOf(header.text);
    if (words[0].text != "char") {
      diagnostics.Error(PlaceOf(file, header.number, words[0].column),
                        "expected 'char CODE', found '" + words[0].text + "'");
      continue;
    }
    int code = 0;
    const bool codeOk = words.size() >= 2 && ParseInteger(words[1].text, code);
    std::vector<std::uint8_t> cells;
    // The grid is read before the code is checked, so that the rows under a bad code are not taken
    // for headers.
    ReadGrid(file, index, header, "char " + (words.size() >= 2 ? words[1].text : std::string()), kGlyphColumns,
             kGlyphRows, legend, cells, diagnostics);
    const int column = words.size() >= 2 ? words[1].column : 1;
    if (!codeOk || code < kFirstFontCode || code > kLastFontCode) {
      diagnostics.Error(PlaceOf(file, header.number, column), "character code must be 1..126");
      continue;
    }
    if (givenOnLine[static_cast<std::size_t>(code)] != 0) {
      diagnostics.Error(PlaceOf(file, header.number, column),
                        "char " + std::to_string(code) + " is already given on line " +
                            std::to_string(givenOnLine[static_cast<std::size_t>(code)]));
      continue;
    }
    // Marked even if the grid had faults, so the character is not reported missing as well.
    givenOnLine[static_cast<std::size_t>(code)] = header.number;
    for (int row = 0; row < kGlyphRows; ++row) {
      for (int col = 0; col < kGlyphColumns; ++col) {
        // Cells are row-major: row 2, column 3 is cell 2 * 6 + 3 = 15.
        dots[static_cast<std::size_t>(code)][static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] =
            cells[static_cast<std::size_t>(row * kGlyphColumns + col)];
      }
    }
  }
  for (int code = kFirstFontCode; code <= kLastFontCode; ++code) {
    if (givenOnLine[static_cast<std::size_t>(code)] == 0) {
      diagnostics.Error(PlaceOf(file, 0, 0), "char " + std::to_string(code) + " is missing");
    }
  }
  return dots;
}
