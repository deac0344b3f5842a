// The display of the old machine as the game sees it: three screen modes, a text
// cursor that prints in every mode, drawing primitives, the image blitter and the
// 256-entry palette. Everything here is plain state plus procedures; a backend
// only reads ScreenState to show it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/drawing_work.h"
#include "platform/drawn_text.h"

struct Machine;

enum ScreenMode : std::uint8_t { ModeGraphics256, ModeGraphics16, ModeText80 };

enum RasterOp : std::uint8_t { RasterCopy, RasterAnd, RasterOr };

// One text cell: the character last printed there and the colour it was printed in.
struct TextCell {
  std::uint8_t ch = 32;
  std::uint8_t colour = 0;
};

// A palette entry with 6-bit components (0..63), as the VGA DAC holds them.
struct PaletteEntry {
  std::uint8_t r = 0, g = 0, b = 0;
};

inline constexpr int kTextRows = 25;
inline constexpr int kMaxTextColumns = 80;

// The side of a tile in pixels: the square image the play view is built of,
// which the image blitter copies with its rows written out.
inline constexpr int kTilePixels = 16;

struct ScreenState {
  // The program starts on the 80x25 text screen, as a DOS program does.
  ScreenMode mode = ModeText80;
  // Pixels of the graphics modes, one colour index per byte, row-major.
  // 320x200 in ModeGraphics256 (this is the FrameBuffer), 640x350 in
  // ModeGraphics16, empty in ModeText80.
  std::vector<std::uint8_t> pixels;
  std::array<PaletteEntry, 256> palette{};
  // The text grid of the current mode (40 or 80 columns used per row).
  std::array<TextCell, kTextRows * kMaxTextColumns> text{};
  int cursorRow = 1;
  int cursorColumn = 1;
  int textColour = 7;
  // Bumped by every drawing call, text print, palette change or mode change,
  // whether or not it changed a pixel. Music commands compare it with
  // `frameVersion` to decide whether they are a frame boundary, so when a
  // wait happens, and with it the clock every random draw is seeded from,
  // depends on exactly these bumps.
  std::uint64_t version = 0;
  // `version` at the last frame boundary: an empty keyboard poll, a wait, or
  // a music command that showed the picture. Kept by the backend's calls
  // themselves (backend.cpp), the same for every backend.
  std::uint64_t frameVersion = 0;
  // Bumped like `version`, except by a print that leaves every cell and pixel
  // as it was (the view origin printed again over itself each turn). A
  // display compares it to tell whether there is anything new to show.
  std::uint64_t pictureVersion = 0;
  // Counted only by the benchmark's build of the drawing calls (drawing_work.h).
  DrawingWork work;
  // What the game's dot font wrote (drawn_text.h), for displays too coarse
  // to show its dots; not part of the picture.
  std::vector<DrawnText> drawnTexts;
};

// Records a change of what the screen shows.
inline void MarkScreenChanged(ScreenState& s) {
  ++s.version;
  ++s.pictureVersion;
}

// Geometry of the current mode, inline because every drawing call asks.
inline int ScreenWidth(const ScreenState& s) {  // pixels; 0 in ModeText80
  switch (s.mode) {
    case ModeGraphics256: return 320;
    case ModeGraphics16: return 640;
    case ModeText80: return 0;
  }
  return 0;
}
inline int ScreenHeight(const ScreenState& s) {  // pixels; 0 in ModeText80
  switch (s.mode) {
    case ModeGraphics256: return 200;
    case ModeGraphics16: return 350;
    case ModeText80: return 0;
  }
  return 0;
}
// 40 or 80
inline int TextColumns(const ScreenState& s) { return s.mode == ModeGraphics256 ? 40 : 80; }
// 8 or 14 (graphics modes)
inline int TextCellHeight(const ScreenState& s) { return s.mode == ModeGraphics16 ? 14 : 8; }
// 255 or 15
inline int MaxColour(const ScreenState& s) { return s.mode == ModeGraphics256 ? 255 : 15; }

// The standard VGA power-on palette of the 256-colour mode.
const std::array<PaletteEntry, 256>& DefaultVgaPalette();

// Mode and text services.
void SetScreenMode(Machine& m, ScreenMode mode);
void SetTextWidth(Machine& m, int columns);
void ClearScreen(Machine& m);
void SetTextColour(Machine& m, int colour);
void SetCursor(Machine& m, int row, int column);
void PrintText(Machine& m, std::string_view text);
void PrintLine(Machine& m, std::string_view text);
void PrintNumberZone(Machine& m, int n);
void PrintNumberLine(Machine& m, int n);
std::string NumberText(int n);
// Decimal digits of n with a leading minus when negative, no blanks.
std::string IntToText(int n);

// Row 1..25 of the text grid as a player sees it, in code page 437, one byte
// per column of the mode: a character in colour 0 is black on black and reads
// as a blank.
std::string VisibleTextRow(const ScreenState& s, int row);
// Moves the cursor to column 1 of the next row, scrolling from the last row.
void NewLine(Machine& m);

// The 320x200 screen's bytes (byte y * 320 + x). Only valid in ModeGraphics256.
std::span<std::uint8_t> FrameBuffer(Machine& m);

// Drawing primitives; every one clips silently at the screen edge.
void DrawPoint(Machine& m, int x, int y, int colour);
void DrawLine(Machine& m, int x1, int y1, int x2, int y2, int colour);
void DrawBox(Machine& m, int x1, int y1, int x2, int y2, int colour);
void FillBox(Machine& m, int x1, int y1, int x2, int y2, int colour);
void FloodFill(Machine& m, int x, int y, int colour, int border);
void DrawCircle(Machine& m, int x, int y, float radius, int colour);

// Blits a PutImage (word 0: width * 8, word 1: height, then one byte per pixel).
// The whole image must lie on the screen and fit its array.
void DrawImage(Machine& m, int x, int y, std::span<const std::int16_t> image, RasterOp op);
// A sprite over the picture: its mask ANDed in (0 where the sprite shows,
// 255 around it), then the sprite ORed in.
inline void DrawMaskedImage(Machine& m, int x, int y, std::span<const std::int16_t> mask,
                            std::span<const std::int16_t> sprite) {
  DrawImage(m, x, y, mask, RasterAnd);
  DrawImage(m, x, y, sprite, RasterOr);
}

void SetPaletteEntry(Machine& m, int index, int red, int green, int blue);
