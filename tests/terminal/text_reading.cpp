/*
 * Lists the texts standing on a screen with their pixel positions, then counts how many of their
 * characters a terminal's cells show. StandingTexts supplies the positions, which ReadTexts turns
 * into cells with the layout LayOutCells gives for a 320x200 picture.
 */
#include "tests/terminal/text_reading.h"

#include <algorithm>

#include "platform/charset/charset.h"
#include "platform/drawn_text.h"
#include "platform/terminal/cell_layout.h"

std::vector<StandingText> StandingTexts(const ScreenState& screen) {
  std::vector<StandingText> texts;
  for (const DrawnText& drawn : screen.drawnTexts) {
    if (!DrawnTextStands(screen, drawn)) continue;
    StandingText text{{}, drawn.x, drawn.top + kDrawnGlyphHeight * drawn.scale / 2, kDrawnGlyphHeight * drawn.scale};
    for (const char ch : drawn.text) text.characters += static_cast<char32_t>(static_cast<unsigned char>(ch));
    texts.push_back(text);
  }
  if (screen.mode != ModeGraphics256) return texts;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < TextColumns(screen); ++column) {
      if (!PrintedCharacterStands(screen, row, column)) continue;
      // Rows lie kMaxTextColumns apart in the array, even when the screen shows fewer columns.
      const TextCell& cell = screen.text[static_cast<std::size_t>(row) * kMaxTextColumns + column];
      texts.push_back({{Cp437ToUnicode(cell.ch)}, column * 8, row * 8 + 4, 8});
    }
  }
  return texts;
}

TextReading ReadTexts(const CellGrid& grid, const std::vector<StandingText>& texts) {
  TextReading reading;
  const CellLayout layout = LayOutCells(grid.columns, grid.rows, 320, 200);
  for (const StandingText& text : texts) {
    const int characters = static_cast<int>(
        std::count_if(text.characters.begin(), text.characters.end(), [](char32_t c) { return c != U' '; }));
    reading.characters += characters;
    // The characters are already in the total, so a grid too small for the picture lowers the
    // percentage.
    if (!layout.fits) continue;
    // A cell is two half cells high: middle 100 falls 150 rows below the top at grow 3, and 25
    // below it at shrink 2.
    const int row = layout.top + (layout.grow > 1 ? text.middle * layout.grow / 2 : text.middle / (2 * layout.shrink));
    const int left = layout.left + (layout.grow > 1 ? text.x * layout.grow : text.x / layout.shrink);
    int best = 0;
    for (int start = left - 1; start <= left + 1; ++start) {
      int read = 0;
      for (std::size_t i = 0; i < text.characters.size(); ++i) {
        const int column = start + static_cast<int>(i);
        if (text.characters[i] == U' ' || column < 0 || column >= grid.columns || row < 0 || row >= grid.rows) continue;
        if (grid.at(column, row).ch == text.characters[i]) ++read;
      }
      // Only the best single start counts, so matches found at different shifts never add up.
      best = std::max(best, read);
    }
    reading.read += best;
  }
  return reading;
}
