// The world's shared state: the one map grid, the view origin, the current
// area and the hero sprite's direction and frame.
#pragma once

#include <array>
#include <cstdint>

#include "game/view_position.h"
#include "game/view_slots.h"

struct MapCell {
  std::int16_t tile = 0;
  std::int16_t passable = 0;  // -1 passable, 0 blocked
};

// 94 x 94 cells indexed (column, row), each from -8 to 85. A cell that no
// loader ever wrote holds tile 0 and is blocked.
class MapGrid {
 public:
  static constexpr int kMin = -8;
  static constexpr int kMax = 85;
  static constexpr int kSize = kMax - kMin + 1;

  static constexpr bool Contains(int column, int row) {
    return column >= kMin && column <= kMax && row >= kMin && row <= kMax;
  }
  // Only for cells inside the grid.
  MapCell& At(int column, int row) { return cells_[Index(column, row)]; }
  // Any cell; those outside the grid read as never-written cells.
  MapCell Read(int column, int row) const {
    return Contains(column, row) ? cells_[Index(column, row)] : MapCell{};
  }

 private:
  static constexpr int Index(int column, int row) { return (row - kMin) * kSize + (column - kMin); }
  std::array<MapCell, kSize * kSize> cells_{};
};

// The hero's direction as Facing holds it.
enum FacingValue : std::int16_t { kFacingUp = 1, kFacingDown = 2, kFacingRight = 3, kFacingLeft = 4 };

struct WorldState {
  MapGrid WorldMap;
  std::int16_t ViewX = 0;  // map column at the view's left edge
  std::int16_t ViewY = 0;  // map row at the view's top edge
  std::int16_t AreaId = 0;
  std::int16_t FillerIsGrass = 0;
  std::int16_t MapRows = 0;
  std::int16_t MapColumns = 0;
  std::int16_t Facing = 0;     // a FacingValue
  std::int16_t StepFrame = 0;  // walking frame, 1 or 2
  std::int16_t PlayerSpriteY = 0;
  // Not a variable of the game: the bank slots the view draws, fixed by the
  // image and tile tables.
  ViewSlots viewSlots;  // filled at the first redraw
};

// The cell the hero stands on.
inline MapCellPos HeroCell(const WorldState& w) { return YX(w.ViewY, w.ViewX).HeroCell(); }
