/*
 * Writes bytes straight into a caller's 320-wide frame with memcpy, memset and single stores.
 * Nothing is clipped, so coordinates and offsets passed in must already lie on the screen. The
 * tile, sprite and box routines share one address calculation, while the dots come with ready
 * offsets. The replay of counted work keeps only the amounts, not the places, and wraps its
 * positions to stay inside both buffers. File reading stands apart and touches no frame.
 */
#include "benchmarks/bare_work.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

std::uint8_t* At(std::uint8_t* frame, int x, int y) {
  return frame + static_cast<std::size_t>(y) * kBareWidth + x;
}

constexpr int kTileBytes = kTilePixels * kTilePixels;

// Source rows lie packed one after another; destination rows are a whole screen width apart.
void CopyTile(std::uint8_t* to, const std::uint8_t* from) {
  for (int row = 0; row < kTilePixels; ++row) std::memcpy(to + row * kBareWidth, from + row * kTilePixels, kTilePixels);
}

}  // namespace

void BareCopyView(std::uint8_t* frame, std::span<const std::uint8_t* const, kViewCells> tiles) {
  for (int column = 0; column < kViewColumns; ++column) {
    for (int row = 0; row < kViewRows; ++row) {
      CopyTile(At(frame, column * kTilePixels, row * kTilePixels), tiles[column * kViewRows + row]);
    }
  }
}

void BareMaskedHero(std::uint8_t* frame, int y, const std::uint8_t* mask, const std::uint8_t* sprite) {
  std::uint8_t* to = At(frame, kHeroColumnOffset * kTilePixels, y);
  for (int row = 0; row < kTilePixels; ++row) {
    for (int col = 0; col < kTilePixels; ++col) {
      // A mask byte of 0xFF keeps the background and 0 clears it, so the OR then sets the sprite's
      // colour unmixed.
      const int at = row * kTilePixels + col;
      to[row * kBareWidth + col] = (to[row * kBareWidth + col] & mask[at]) | sprite[at];
    }
  }
}

void BareFillBox(std::uint8_t* frame, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  // Both corners belong to the box, hence the + 1: x 4 to 6 is 3 bytes.
  for (int y = y1; y <= y2; ++y) std::memset(At(frame, x1, y), colour, static_cast<std::size_t>(x2 - x1 + 1));
}

void BareOutline(std::uint8_t* frame, int x1, int y1, int x2, int y2, std::uint8_t colour) {
  std::memset(At(frame, x1, y1), colour, static_cast<std::size_t>(x2 - x1 + 1));
  std::memset(At(frame, x1, y2), colour, static_cast<std::size_t>(x2 - x1 + 1));
  // The corners were written with the top and bottom rows, so the sides start one row in.
  for (int y = y1 + 1; y < y2; ++y) {
    *At(frame, x1, y) = colour;
    *At(frame, x2, y) = colour;
  }
}

void BareDots(std::uint8_t* frame, std::span<const std::uint32_t> offsets, std::uint8_t colour) {
  for (std::uint32_t offset : offsets) frame[offset] = colour;
}

void BareDrawingWork(const DrawingWork& work, std::uint8_t* frame, const std::uint8_t* source) {
  constexpr std::size_t kScreen = static_cast<std::size_t>(kBareWidth) * kBareHeight;
  // Tiles land on the view's cells in turn, from a screen's worth of source tiles.
  int cell = 0, from = 0;
  for (std::uint64_t i = 0; i < work.tiles; ++i) {
    CopyTile(At(frame, cell / kViewRows * kTilePixels, cell % kViewRows * kTilePixels),
             source + static_cast<std::size_t>(from) * kTileBytes);
    if (++cell == static_cast<int>(kViewCells)) cell = 0;
    if (++from == static_cast<int>(kScreen) / kTileBytes) from = 0;
  }
  // Text cells row by row.
  std::size_t row8 = 0;
  for (std::uint64_t i = 0; i < work.textRows; ++i) {
    std::memcpy(frame + row8 * 8, source + row8 * 8, 8);
    if (++row8 == kScreen / 8) row8 = 0;
  }
  // The other copies and the fills as rows of their mean length, row after row.
  if (work.copyRows > 0) {
    // The cap at one row's width keeps the bottom row inside the frame. Division rounds down: 500
    // bytes in 3 rows make 166 each.
    const std::size_t length = std::min<std::size_t>(work.copyBytes / work.copyRows, kBareWidth);
    std::size_t row = 0;
    for (std::uint64_t i = 0; i < work.copyRows; ++i) {
      std::memcpy(frame + row * kBareWidth, source + row * kBareWidth, length);
      if (++row == kBareHeight) row = 0;
    }
  }
  if (work.fillRuns > 0) {
    const std::size_t length = std::min<std::size_t>(work.fillBytes / work.fillRuns, kBareWidth);
    std::size_t row = 0;
    for (std::uint64_t i = 0; i < work.fillRuns; ++i) {
      std::memset(frame + row * kBareWidth, static_cast<int>(i), length);
      if (++row == kBareHeight) row = 0;
    }
  }
  // Single pixels spread over the screen.
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < work.points; ++i) {
    frame[at] = static_cast<std::uint8_t>(i);
    // One row down and 11 pixels right. As 331 shares no factor with 64,000, every pixel is hit
    // once before one repeats.
    at += 331;
    if (at >= kScreen) at -= kScreen;
  }
}

std::size_t BareReadFiles(std::span<const std::filesystem::path> files, std::vector<char>& buffer) {
  std::size_t total = 0;
  for (const std::filesystem::path& file : files) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) continue;
    // Each read overwrites the buffer from its start, so a file may be larger than the buffer,
    // which must not be empty.
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), f)) > 0) total += got;
    std::fclose(f);
  }
  return total;
}
