// The map files: the input is maps/town1.map, loaded as the first town and
// drawn, and drawn again after the hero tried a step in each direction.
#include <cstddef>
#include <cstdint>

#include "fuzz/scratch_game.h"
#include "platform/screen.h"
#include "world/map_files.h"
#include "world/movement.h"
#include "world/tile_view.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScratchGame scratch;
  scratch.Write("maps/town1.map", {data, size});
  scratch.Run([](Game& g) {
    SetScreenMode(g, ModeGraphics256);
    FillPlainImageBank(g);
    g.Facing = 4;
    g.StepFrame = 1;
    g.PlayerSpriteY = 97;
    LoadMap(g, "maps\\Town1.map", 1, 3, 3, 1);
    RedrawScene(g);
    for (auto move : {MoveUp, MoveRight, MoveDown, MoveDown, MoveLeft, MoveLeft}) move(g);
    RedrawScene(g);
  });
  return 0;
}
