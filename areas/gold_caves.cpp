// Areas 4 and 5, the gold caves: the trapped worker and his key, the locked
// door, the Giant Snake; and the same caves once the snake is slain.
#include "areas/area_parts.h"
#include "areas/arrivals.h"
#include "areas/script_helpers.h"
#include "game/game.h"
#include "platform/waits.h"
#include "rpg/battle.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

constexpr int kGiantSnake = 4;

void TrappedWorker(Game& g) {
  if (g.PlayerState.HasKey == 0) {
    MessageBoxWait(g, {{"Please! You gotta help me!", kBoxRow1}, {"i have been stuck here", kBoxRow2},
                       {"for weeks, because a ", kBoxRow3}, {"Giant Snake has eat all >", kBoxRow4}});
    RedrawScene(g);
    MessageBox(g, {{"the other workers. I have", kBoxRow1}, {"Locked a door where the", kBoxRow2},
                   {"Snake is. Here take this Key", kBoxRow3}, {"and go defeat the Snake!", kBoxRow4}});
    g.PlayerState.HasKey = 1;
    WaitKey(g);
    RedrawScene(g);
  }
  MessageBoxWait(g, {{"Please Help us!....", kBoxRow1}});
}

// Without the key the door pushes the hero back one row below it, whatever
// side he came from; the next key's redraw shows him there.
void LockedDoor(Game& g) {
  g.ViewY = static_cast<std::int16_t>(arrival::kPushedBackFromDoor.viewY);
  MessageBoxWait(g, {{"You Dont have any key to", kBoxRow1}, {"pass trough here!", kBoxRow2}});
}

void GiantSnake(Game& g) {
  MessageBoxWait(g, {{"Its The Giant Snake!", kBoxRow1}});
  RunBattle(g, kGiantSnake);
}

bool WithoutKey(const Game& g) { return g.PlayerState.HasKey == 0; }

const Destination kToOverworld{kOverworldArea, "", arrival::kFromGoldCaves, false};

}  // namespace

std::span<const Trigger> GoldCavesTriggers() {
  using enum TriggerKind;
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "exit", .at = YX(24, 27), .exitTo = kToOverworld},
      {.kind = Talk, .label = "trapped worker", .at = YX(-3, 13), .action = Do(TrappedWorker)},
      {.kind = Door, .label = "locked door", .at = YX(7, 26), .condition = WithoutKey, .action = Do(LockedDoor)},
      {.kind = Zone, .label = "snake zone", .at = YX(4, 34), .through = YX(11, 34), .action = Do(GiantSnake)},
  };
  return triggers;
}

std::span<const Trigger> SafeCavesTriggers() {
  using enum TriggerKind;
  static const std::vector<Trigger> triggers = {
      {.kind = Exit, .label = "exit", .at = YX(24, 27), .exitTo = kToOverworld},
      {.kind = Talk, .label = "grateful worker", .at = YX(21, 10),
       .action = ShowBoxAndWait({{"Thank You For vanishing the Evil", kBoxRow1}, {"from this Caves!", kBoxRow2}})},
      {.kind = Talk, .label = "grateful worker", .at = YX(19, 26),
       .action = ShowBoxAndWait({{"Now we can work in peace!", kBoxRow1}})},
  };
  return triggers;
}

