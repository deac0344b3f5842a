// The bare work of each benchmarked routine: the copies, fills and reads that
// its result cannot do without, written as directly as they go, so that a
// benchmark can report how far the routine is from it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "game/view_position.h"
#include "platform/screen.h"

// A 320x200 screen of bytes.
inline constexpr int kBareWidth = 320;
inline constexpr int kBareHeight = 200;

inline constexpr std::size_t kViewCells = kViewColumns * kViewRows;

// The cells of the view, each a copy of its tile from `tiles`, in the
// redraw's order (columns outer, rows inner).
void BareCopyView(std::uint8_t* frame, std::span<const std::uint8_t* const, kViewCells> tiles);
// The hero over the view: its mask ANDed, then its sprite ORed.
void BareMaskedHero(std::uint8_t* frame, int y, const std::uint8_t* mask, const std::uint8_t* sprite);

// The box (x1, y1)-(x2, y2) filled, one memset per row.
void BareFillBox(std::uint8_t* frame, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Its outline only.
void BareOutline(std::uint8_t* frame, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Single pixels at the given byte offsets.
void BareDots(std::uint8_t* frame, std::span<const std::uint32_t> offsets, std::uint8_t colour);

// The same amount of copying and filling as `work` counts, on a scratch screen
// `frame` of kBareWidth * kBareHeight bytes, copying from `source` (at least
// as large).
void BareDrawingWork(const DrawingWork& work, std::uint8_t* frame, const std::uint8_t* source);

// Every file read whole into `buffer`; the bytes read.
std::size_t BareReadFiles(std::span<const std::filesystem::path> files, std::vector<char>& buffer);
