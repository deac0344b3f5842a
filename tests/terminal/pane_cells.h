// What a tmux pane shows, read back: `capture-pane -e -p -N` prints each row
// with the colour changes as escape sequences. These turn it into cells and
// the cells into the picture they show, for comparing with the game's own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/cells.h"

struct RgbImage {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  bool operator==(const RgbImage&) const = default;
};

// The cells of a capture, `columns` x `rows` (missing cells blank, default).
CellGrid ParseCapture(const std::string& capture, int columns, int rows);

// The picture of `columns` x `rows` half-block cells from (left, top): each
// cell two pixels, one above the other; a blank is its background twice.
// Default colours read as black.
RgbImage HalfBlockPicture(const CellGrid& grid, int left, int top, int columns, int rows);

// An 80x25 block of text cells from (left, top) drawn as the game draws its
// text screen: each character back to code page 437 in its 8x14 glyph, in
// the cell's foreground on its background. A character outside the PC set
// shows as a solid block, so that it cannot pass for anything the game drew.
RgbImage TextPicture(const CellGrid& grid, int left, int top);

// The picture of an indexed image through its palette.
RgbImage ToRgb(const struct IndexedImage& image);

// Reads an 8-bit indexed or RGB PNG, as the replay tool writes it.
bool ReadPng(const std::string& path, RgbImage& image, std::string& error);

// How many pixels differ, and where the first one is.
int CountDifferences(const RgbImage& a, const RgbImage& b, std::string& first);
