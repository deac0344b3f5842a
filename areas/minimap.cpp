#include "areas/minimap.h"

#include "assets/font.h"
#include "game/game.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "platform/waits.h"

namespace {

// The pixel colour of a tile, or -1 for tiles that leave the box's colour.
int MinimapColour(int tile) {
  switch (tile) {
    case 3: return 10;                                   // grass
    case 2: case 10: return 2;                           // trees
    case 47: case 54: case 55: case 56: case 57: return 6;  // mountains
    case 6: return 9;                                    // water
    case 40: return 14;                                  // sand
    case 5: return 7;                                    // rock
    default: return -1;
  }
}

}  // namespace

void OverworldMinimap(Game& g) {
  Waiting waiting(g);
  RewindTable(g);
  ReadTableNumber(g);  // the row count is not used: only rows 1..53 are drawn
  const int columns = ReadTableNumber(g);
  for (int row = 1; row <= 53; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const int colour = MinimapColour(ReadTableNumber(g));
      if (colour >= 0) DrawPoint(g, 110 + column, 100 + row, colour);
    }
  }
  DrawTextAt(g, "Map of Diderov.", 234, 52, 20, 2);
  WaitKey(g);
}
