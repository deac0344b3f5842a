#include "platform/drawn_text.h"

#include <algorithm>

#include "platform/charset/charset.h"
#include "platform/screen.h"

namespace {

// A screen that draws text after text without a dot of them covered (none
// of the game's does) still keeps no more than this.
constexpr std::size_t kMaxDrawnTexts = 64;

}  // namespace

bool DrawnTextStands(const ScreenState& screen, const DrawnText& text) {
  if (screen.mode != ModeGraphics256 || screen.pixels.size() != 320u * 200u) return false;
  const int s = text.scale;
  for (std::size_t k = 0; k < text.glyphs.size(); ++k) {
    const std::uint64_t glyph = text.glyphs[k];
    if (glyph == 0) continue;
    const int left = text.x + static_cast<int>(k) * kDrawnGlyphWidth * s;
    for (int bit = 0; bit < kDrawnGlyphWidth * kDrawnGlyphHeight; ++bit) {
      if (!(glyph >> bit & 1)) continue;
      // One pixel of each dot's square tells: the game never draws a part
      // of a square.
      const int x = left + bit % kDrawnGlyphWidth * s;
      const int y = text.top + bit / kDrawnGlyphWidth * s;
      if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
      if (screen.pixels[static_cast<std::size_t>(y) * 320 + x] != text.colour) return false;
    }
  }
  return true;
}

bool PrintedCharacterStands(const ScreenState& screen, int row, int column) {
  if (screen.mode != ModeGraphics256 || screen.pixels.size() != 320u * 200u) return false;
  const TextCell& cell = screen.text[static_cast<std::size_t>(row) * kMaxTextColumns + column];
  if (cell.colour == 0 || cell.ch == ' ' || cell.ch == 0) return false;
  const auto glyph = Glyph8x8(cell.ch);
  for (int y = 0; y < 8; ++y) {
    const std::uint8_t* line = screen.pixels.data() + static_cast<std::size_t>(row * 8 + y) * 320 + column * 8;
    for (int x = 0; x < 8; ++x) {
      if (line[x] != ((glyph[y] & (0x80 >> x)) != 0 ? cell.colour : 0)) return false;
    }
  }
  return true;
}

void NoteDrawnText(ScreenState& screen, DrawnText text) {
  std::erase_if(screen.drawnTexts, [&](const DrawnText& old) {
    return (old.x == text.x && old.top == text.top && old.scale == text.scale && old.text == text.text) ||
           !DrawnTextStands(screen, old);
  });
  if (screen.drawnTexts.size() >= kMaxDrawnTexts) screen.drawnTexts.erase(screen.drawnTexts.begin());
  screen.drawnTexts.push_back(std::move(text));
}
