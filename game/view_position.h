// A view origin, the way the old program wrote its positions: (ViewY, ViewX),
// the map row at the view's top edge and the map column at its left edge. The
// view shows kViewColumns x kViewRows map cells, each a tile of kTilePixels
// square; the hero always stands kHeroRowOffset rows and kHeroColumnOffset
// columns into it. Tables write positions with YX(viewY, viewX), so the order
// is visible wherever one is written.
#pragma once

#include "platform/screen.h"

inline constexpr int kViewColumns = 20;
inline constexpr int kViewRows = 12;
inline constexpr int kHeroColumnOffset = 10;
inline constexpr int kHeroRowOffset = 6;

// A map cell by (column, row), the order the grid is indexed in.
struct MapCellPos {
  int column = 0;
  int row = 0;
  auto operator<=>(const MapCellPos&) const = default;
};

struct ViewPos {
  int viewY = 0;
  int viewX = 0;
  bool operator==(const ViewPos&) const = default;
  // The cell the hero stands on at this view.
  constexpr MapCellPos HeroCell() const { return {viewX + kHeroColumnOffset, viewY + kHeroRowOffset}; }
};

constexpr ViewPos YX(int viewY, int viewX) { return ViewPos{viewY, viewX}; }

// The view at which the hero stands on `cell`.
constexpr ViewPos ViewOfHeroCell(MapCellPos cell) {
  return ViewPos{cell.row - kHeroRowOffset, cell.column - kHeroColumnOffset};
}
