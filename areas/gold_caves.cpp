// Areas 4 and 5, the gold caves: the trapped worker and his key, the locked
// door, the Giant Snake; and the same caves once the snake is slain.
#include "areas/area_scripts.h"
#include "areas/places.h"
#include "areas/script_helpers.h"
#include "platform/window_helpers.h"
#include "rpg/battle.h"
#include "shell/game.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

constexpr int kGiantSnake = 4;

}  // namespace

void Area4Script(Game& g) {
  if (At(g, 24, 27)) LoadOverworld(g, 0, 23);
  if (TalkAt(g, -3, 13)) {
    if (g.PlayerState.HasKey == 0) {
      MessageBoxWait(g, {{"Please! You gotta help me!", 135}, {"i have been stuck here", 144},
                         {"for weeks, because a ", 153}, {"Giant Snake has eat all >", 162}});
      RedrawScene(g);
      MessageBox(g, {{"the other workers. I have", 135}, {"Locked a door where the", 144},
                     {"Snake is. Here take this Key", 153}, {"and go defeat the Snake!", 162}});
      g.PlayerState.HasKey = 1;
      WaitKey(g);
      RedrawScene(g);
    }
    MessageBoxWait(g, {{"Please Help us!....", 135}});
  }
  // Without the key the door pushes the hero back one row below it, whatever
  // side he came from; the next key's redraw shows him there.
  if (At(g, 7, 26) && g.PlayerState.HasKey == 0) {
    g.ViewY = 8;
    MessageBoxWait(g, {{"You Dont have any key to", 135}, {"pass trough here!", 144}});
  }
  if (g.ViewX == kSnakeZoneViewX && g.ViewY >= kSnakeZoneFirstViewY && g.ViewY <= kSnakeZoneLastViewY) {
    MessageBoxWait(g, {{"Its The Giant Snake!", 135}});
    RunBattle(g, kGiantSnake);
  }
}

void Area5Script(Game& g) {
  if (At(g, 24, 27)) LoadOverworld(g, 0, 23);
  if (TalkAt(g, 21, 10)) MessageBoxWait(g, {{"Thank You For vanishing the Evil", 135}, {"from this Caves!", 144}});
  if (TalkAt(g, 19, 26)) MessageBoxWait(g, {{"Now we can work in peace!", 135}});
}
