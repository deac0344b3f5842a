/*
 * Picks out the texts of a 256-colour screen that are to be written as characters, and marks the
 * pixels their dots cover. One pass takes the dot-font strings, another the text rows; both append
 * to the same CellTexts, and each checks first that a text still stands on the screen. Separately,
 * the colour pairs of the standing dot-font texts are read from the pixels, whatever the layout.
 */
#include "platform/terminal/cell_texts.h"

#include <algorithm>
#include <array>

#include "platform/charset/charset.h"
#include "platform/screen_image.h"
#include "platform/terminal/cells.h"

namespace {

// A glyph `height` pixels high is written as a character once a cell row
// (2 * shrink pixels) holds more than half of it: then its dots, at most a
// few parts of a cell, no longer make its shape.
bool TooCoarseFor(const CellLayout& layout, int height) { return layout.grow == 1 && 4 * layout.shrink > height; }

// Rounds down for negative `a` too (with `b` positive): -1 / 3 gives -1, where plain division
// would give 0 and pull a text that starts left of the screen into column 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Clips to the screen, since a text may hang over an edge; without the test on `xx`, a dot at x =
// 320 would mark the first pixel of the next row.
void Ink(CellTexts& out, int x, int y, int size) {
  for (int yy = y; yy < y + size; ++yy) {
    for (int xx = x; xx < x + size; ++xx) {
      if (xx >= 0 && xx < 320 && yy >= 0 && yy < 200) out.ink[static_cast<std::size_t>(yy) * 320 + xx] = true;
    }
  }
}

char32_t FontCharacter(std::uint8_t code) {
  if (code >= 32 && code < 127) return code;
  if (code == 0 || code >= 127) return U' ';  // drawn as an empty cell
  return Cp437ToUnicode(code);
}

void DotFontTexts(const ScreenState& screen, const CellLayout& layout, CellTexts& out) {
  for (const DrawnText& drawn : screen.drawnTexts) {
    // The scale counts: at shrink 4 a glyph of scale 1 (16 > 8) becomes a character, one of scale
    // 2 (16 > 16 fails) stays as dots.
    if (!TooCoarseFor(layout, kDrawnGlyphHeight * drawn.scale) || !DrawnTextStands(screen, drawn)) continue;
    const int s = drawn.scale;
    // The row is the one holding the glyph's middle: top 10 at scale 1 and shrink 4 gives (10 + 4)
    // / 8 = row 1.
    CellText text{FloorDiv(drawn.x, layout.shrink), (drawn.top + kDrawnGlyphHeight * s / 2) / (2 * layout.shrink), {},
                  drawn.colour};
    for (std::size_t k = 0; k < drawn.text.size(); ++k) {
      text.characters += FontCharacter(static_cast<std::uint8_t>(drawn.text[k]));
      const int left = drawn.x + static_cast<int>(k) * kDrawnGlyphWidth * s;
      // Glyph bits run row by row from the lowest bit, the leftmost dot first; each set bit covers
      // a square of `s` pixels.
      for (int bit = 0; bit < kDrawnGlyphWidth * kDrawnGlyphHeight; ++bit) {
        if (drawn.glyphs[k] >> bit & 1) {
          Ink(out, left + bit % kDrawnGlyphWidth * s, drawn.top + bit / kDrawnGlyphWidth * s, s);
        }
      }
    }
    out.texts.push_back(std::move(text));
  }
}

void TextRowCharacters(const ScreenState& screen, const CellLayout& layout, CellTexts& out) {
  if (!TooCoarseFor(layout, 8)) return;
  for (int row = 0; row < kTextRows; ++row) {
    for (int column = 0; column < TextColumns(screen); ++column) {
      const TextCell& cell = screen.text[static_cast<std::size_t>(row) * kMaxTextColumns + column];
      const char32_t ch = Cp437ToUnicode(cell.ch);
      // A full block is left to the picture, as its pixels show it at any size.
      if (ch == kFullBlock || !PrintedCharacterStands(screen, row, column)) continue;
      // Each character is a text of its own, so it keeps its place: at shrink 4, column 3 lands in
      // cell 24 / 4 = 6.
      out.texts.push_back(CellText{column * 8 / layout.shrink, (row * 8 + 4) / (2 * layout.shrink), {ch}, cell.colour});
      const auto glyph = Glyph8x8(cell.ch);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
          if (glyph[y] & (0x80 >> x)) Ink(out, column * 8 + x, row * 8 + y, 1);
        }
      }
    }
  }
}

}  // namespace

std::uint32_t PaletteRgb(const PaletteEntry& p) {
  return std::uint32_t{Expand6To8(p.r)} << 16 | std::uint32_t{Expand6To8(p.g)} << 8 | Expand6To8(p.b);
}

std::vector<InkOnGround> TextInkOnGround(const ScreenState& screen) {
  std::vector<InkOnGround> out;
  for (const DrawnText& text : screen.drawnTexts) {
    if (!DrawnTextStands(screen, text)) continue;
    std::array<int, 256> count{};
    const int right = std::min(320, text.x + static_cast<int>(text.text.size()) * kDrawnGlyphWidth * text.scale);
    const int bottom = std::min(200, text.top + kDrawnGlyphHeight * text.scale);
    for (int y = std::max(0, text.top); y < bottom; ++y) {
      for (int x = std::max(0, text.x); x < right; ++x) {
        const std::uint8_t pixel = screen.pixels[static_cast<std::size_t>(y) * 320 + x];
        if (pixel != text.colour) ++count[pixel];
      }
    }
    // The commonest colour in the text's box other than its own; a tie goes to the lowest palette
    // index. A count of 0 means no such pixel was on the screen, so there is no pair to keep
    // apart.
    const auto ground = std::max_element(count.begin(), count.end());
    if (*ground == 0) continue;
    out.push_back({PaletteRgb(screen.palette[text.colour]),
                   PaletteRgb(screen.palette[static_cast<std::size_t>(ground - count.begin())])});
  }
  return out;
}

CellTexts TextsAsCharacters(const ScreenState& screen, const CellLayout& layout) {
  CellTexts out;
  // The smallest glyph is a text row's or the dot font's at scale 1, both
  // eight pixels high: a layout that shows those shows every text.
  if (screen.mode != ModeGraphics256 || screen.pixels.size() != 320u * 200u || !layout.fits ||
      !TooCoarseFor(layout, 8)) {
    return out;
  }
  // Must come before both passes, which write flags by index. On the early return above, `ink`
  // stays empty rather than holding 64000 false flags.
  out.ink.assign(320 * 200, false);
  DotFontTexts(screen, layout, out);
  TextRowCharacters(screen, layout, out);
  return out;
}
