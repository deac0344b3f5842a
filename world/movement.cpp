#include "platform/int16.h"
#include "world/movement.h"

#include "game/game.h"
#include "world/way_finder.h"

namespace {

// Turns the hero to `facing` and steps by (dx, dy) if the cell there is
// passable. Only a passable flag of exactly -1 allows the step; cells beyond
// the grid read as never written, so they block.
void Step(Game& g, FacingValue facing, int dx, int dy) {
  g.Facing = facing;
  ToggleStepFrame(g);
  const MapCellPos hero = HeroCell(g);
  if (!CanStepOnto(g.WorldMap, MapCellPos{hero.column + dx, hero.row + dy})) return;
  g.ViewX = Add16(g.ViewX, dx);
  g.ViewY = Add16(g.ViewY, dy);
}

}  // namespace

void MoveUp(Game& g) { Step(g, kFacingUp, 0, -1); }
void MoveDown(Game& g) { Step(g, kFacingDown, 0, 1); }
void MoveLeft(Game& g) { Step(g, kFacingLeft, -1, 0); }
void MoveRight(Game& g) { Step(g, kFacingRight, 1, 0); }

void ToggleStepFrame(Game& g) {
  if (g.StepFrame == 1) {
    g.StepFrame = 2;
  } else if (g.StepFrame == 2) {
    g.StepFrame = 1;
  }
}
