// The graphics screens in a terminal's own pixels, for terminals that show
// pictures: sixel, at the largest whole factor that fits the terminal's
// pixels (or shrunk to fit a smaller one) in the palette's own colours, or
// kitty, the picture at its own size for the terminal to scale onto the same
// cells; centred. The text screens stay text cells.
#pragma once

#include <string>

#include "platform/screen_image.h"

enum class PixelProtocol { None, Sixel, Kitty };

struct PixelLayout {
  int left = 0, top = 0;               // the first cell the picture covers
  int columns = 0, rows = 0;           // cells it covers
  int cellWidth = 8, cellHeight = 16;  // pixels of one cell
};

// Where a `width` x `height` picture goes in a terminal of that many cells
// of `cellWidth` x `cellHeight` pixels (0: not known, then 8 x 16).
PixelLayout LayOutPixels(int termColumns, int termRows, int cellWidth, int cellHeight, int width, int height);

// The bytes that draw `image` over the layout's cells, the cursor standing on
// its first cell.
std::string PixelPicture(const IndexedImage& image, const PixelLayout& layout, PixelProtocol protocol);
