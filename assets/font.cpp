#include "assets/font.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "game/data_files.h"
#include "game/game.h"
#include "platform/drawn_text.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/waiting.h"

void FontLoad(Game& g) {
  OpenTextFile(g, kFontFile, 1);
  for (int character = 1; character <= 126; ++character) {
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 6; ++column) g.FontDots[character][row][column] = ReadNumber(g, 1);
    }
  }
  CloseAllFiles(g);
}

namespace {

// Per row of six dots as bits (column c at bit c - 1): the row's eight pixels
// from its left edge as a mask of bytes in memory order (0xFF where a dot is
// set), so that a row is written as one 8-byte block, and the number of dots.
struct RowMask {
  std::uint64_t bytes;
  int dots;
};
constexpr std::array<RowMask, 64> kRowMasks = [] {
  std::array<RowMask, 64> masks{};
  for (int bits = 0; bits < 64; ++bits) {
    for (int c = 0; c < 6; ++c) {
      if (!(bits >> c & 1)) continue;
      const int shift = std::endian::native == std::endian::little ? 8 * c : 8 * (7 - c);
      masks[bits].bytes |= std::uint64_t{0xFF} << shift;
      ++masks[bits].dots;
    }
  }
  return masks;
}();

// True when every value of the glyph's rows 1..8 is 0 or 1 (column 0, never
// drawn, is looked at too, so that the test is one pass over the block).
bool PlainGlyph(const std::array<std::array<std::int16_t, 7>, 9>& glyph) {
  static_assert(sizeof(glyph[0]) == 7 * sizeof(std::int16_t));
  std::int16_t values[8 * 7];
  std::memcpy(values, glyph.data() + 1, sizeof values);
  int bad = 0;
  for (int i = 0; i < 8 * 7; ++i) bad |= values[i] & ~1;
  return bad == 0;
}

// Shown when a dot of the font is neither 0 nor 1; drawing then goes on, on
// the now black screen with the default palette.
void FontErrorScreen(Game& g) {
  Waiting waiting(g);
  ClearScreen(g);
  SetScreenMode(g, ModeGraphics16);
  g.backend->Beep();
  SetTextColour(g, 4);
  PrintLine(g, "Error in FONTDATA.DAT");
  PrintLine(g, "This could be the result of unauthorized tampering with the file.");
  PrintLine(g, "To fix: edit FONTDATA.DAT; make sure only 1's, 0's, and commas are there.");
  PrintLine(g, "");
  PrintLine(g, "Program will now continue, but may exhibit erratic behavior...");
  while (PollKey(g).empty()) {
  }
  SetScreenMode(g, ModeGraphics256);
}

// Tells the screen which text now stands where, for displays that write it
// as characters (platform/drawn_text.h). A font with a bad dot, or a call
// that ended elsewhere than on the 256-colour screen, leaves nothing to tell.
void NoteText(Game& g, std::string_view text, int colour, int x, int ys, int scale) {
  if (g.screen.mode != ModeGraphics256 || colour <= 0 || colour > 255 || text.empty()) return;
  DrawnText drawn;
  drawn.x = x;
  drawn.top = (ys + 1) * scale;
  drawn.scale = scale;
  drawn.colour = static_cast<std::uint8_t>(colour);
  drawn.text.assign(text);
  for (const char ch : text) {
    const int code = static_cast<unsigned char>(ch);
    std::uint64_t glyph = 0;
    if (code <= 128) {
      for (int row = 1; row <= kDrawnGlyphHeight; ++row) {
        for (int column = 1; column <= kDrawnGlyphWidth; ++column) {
          const int v = g.FontDots[code][row][column];
          if (v != 0 && v != 1) return;
          if (v == 1) glyph |= std::uint64_t{1} << ((row - 1) * kDrawnGlyphWidth + column - 1);
        }
      }
    }
    drawn.glyphs.push_back(glyph);
  }
  NoteDrawnText(g.screen, std::move(drawn));
}

}  // namespace

void DrawText(Game& g, std::string_view text, int colour, int& x, int& y, int& scale) {
  if (scale > 10) scale = 10;
  if (scale < 1) scale = 1;
  y = static_cast<int>(std::floor(static_cast<double>(y) / scale));
  const int ys = y;
  if (x == 999) x = 160 - static_cast<int>(text.size()) * scale * 3;
  // At scale 1 on the 256-colour screen a dot is one pixel, written here
  // directly; the screen is marked changed once for all the dots drawn since
  // the last mark, before anything else can look at it. Any other dot is a
  // box, and a colour the screen lacks is left to FillBox to refuse.
  ScreenState& s = g.screen;
  const bool direct = scale == 1 && s.mode == ModeGraphics256 && colour >= 0 && colour <= MaxColour(s);
  bool drawn = false;
  int dot = 0;  // the colour of the last dot read, kept across a bad value
  // One dot by the rules: 0 is empty, 1 the colour, anything else shows the
  // error screen and keeps the last dot's colour.
  auto drawDot = [&](int v, int px, int py) {
    if (v == 0) {
      dot = 0;
    } else if (v == 1) {
      dot = colour;
    } else {
      if (drawn) MarkScreenChanged(s);
      drawn = false;
      FontErrorScreen(g);
    }
    if (dot == 0) return;
    if (!direct) {
      FillBox(g, px, py, px + scale - 1, py + scale - 1, dot);
      return;
    }
    // The error screen, too, ends on the 256-colour screen.
    if (px >= 0 && px < 320 && py >= 0 && py < 200) {
      s.pixels[static_cast<std::size_t>(py) * 320 + px] = static_cast<std::uint8_t>(dot);
      if constexpr (kCountDrawingWork) ++s.work.points;
    }
    drawn = true;
  };
  for (std::size_t k = 0; k < text.size(); ++k) {
    const int code = static_cast<unsigned char>(text[k]);
    // Codes above 128 have no dots: an empty cell of the usual width.
    if (code > 128) continue;
    const int left = x + 6 * scale * static_cast<int>(k);
    const auto& glyph = g.FontDots[code];
    if (direct && left >= 0 && left + 7 < 320 && ys + 1 >= 0 && ys + 8 < 200 && PlainGlyph(glyph)) {
      // Every dot is 0 or 1 and the cell's 8 x 8 pixels lie on the screen:
      // each row's set dots go in as one masked write of eight pixels, and
      // the last dot read is the bottom row's last.
      if (colour != 0) {
        const std::uint64_t ink = 0x0101010101010101ull * static_cast<std::uint8_t>(colour);
        std::uint8_t* cell = s.pixels.data() + static_cast<std::size_t>(ys) * 320 + left;
        for (int row = 1; row <= 8; ++row) {
          const auto& dots = glyph[row];
          const int bits = dots[1] | dots[2] << 1 | dots[3] << 2 | dots[4] << 3 | dots[5] << 4 | dots[6] << 5;
          if (bits == 0) continue;
          const RowMask& mask = kRowMasks[static_cast<std::size_t>(bits)];
          std::uint8_t* line = cell + static_cast<std::size_t>(row) * 320;
          std::uint64_t pixels;
          std::memcpy(&pixels, line, 8);
          pixels = (pixels & ~mask.bytes) | (ink & mask.bytes);
          std::memcpy(line, &pixels, 8);
          if constexpr (kCountDrawingWork) s.work.points += static_cast<std::uint64_t>(mask.dots);
          drawn = true;
        }
      }
      dot = glyph[8][6] != 0 ? colour : 0;
      continue;
    }
    for (int row = 1; row <= 8; ++row) {
      const int py = (ys + row) * scale;
      for (int column = 1; column <= 6; ++column) drawDot(glyph[row][column], left + (column - 1) * scale, py);
    }
  }
  if (drawn) MarkScreenChanged(s);
  NoteText(g, text, colour, x, ys, scale);
}
