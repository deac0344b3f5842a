/*
 * Builds the source text that compiler tests feed in, one newline-ended row at a time; the font is
 * put together from the glyph rows, and sizes are not checked, so tests can also ask for faulty
 * grids.
 */
#include "tests/content/content_fixture.h"

std::string GlyphRows(const std::string& firstRow) {
  std::string rows = firstRow + "\n";
  for (int i = 1; i < 8; ++i) rows += "......\n";
  return rows;
}

std::string FontSource(int skip) {
  std::string text = "; a blank font\n";
  for (int code = 1; code <= 126; ++code) {
    if (code == skip) continue;
    // Character 65 gets two dots so that a test can find it in the output.
    text += "char " + std::to_string(code) + "\n" + GlyphRows(code == 65 ? "#....#" : "......");
  }
  return text;
}

std::string FilledGrid(char ch, int width, int height) {
  std::string grid;
  for (int row = 0; row < height; ++row) grid += std::string(static_cast<std::size_t>(width), ch) + "\n";
  return grid;
}
