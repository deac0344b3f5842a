// Area 1, the first town "Kakariko": townsfolk, the inn, a rumour-teller, the
// armour shop's greeting, the town sign and the way out.
#include "areas/area_parts.h"
#include "areas/arrivals.h"
#include "areas/script_helpers.h"
#include "assets/font.h"
#include "game/game.h"
#include "platform/int16.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "screens/window.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

// The offer's text names "10 gold" by itself, so a new price has to be changed there as well as
// here.
constexpr int kInnPrice = 10;

// A night at the inn: full health and magic, the price paid, and the screen
// painted over by growing circles until it is black.
void InnRest(Game& g) {
  Waiting waiting(g);
  PlayerRecord& p = g.PlayerState;
  p.Hp = p.MaxHp;
  p.Mp = p.MaxMp;
  p.Gold = Add16(p.Gold, -kInnPrice);
  // The radii run from 1 to 200 around (130, 100), all in colour 0; ClearScreen then clears
  // whatever the circles left uncovered.
  for (int i = 1; i <= 200; ++i) {
    DrawCircle(g, 130, 100, static_cast<float>(i), 0);
    PlayMusic(g, "t100");
  }
  ClearScreen(g);
  WaitKey(g);
}

void Inn(Game& g) {
  MessageBox(g, {{"Do you want to stay at the Inn?", kBoxRow1}, {"It's only 10 gold per Night!", kBoxRow2},
                 {"Y/N", kBoxRow4}});
  if (AskYesNo(g)) {
    RedrawScene(g);
    // Gold equal to the price is enough: 10 gold pays and leaves 0, while 9 gets the refusal.
    // InnRest does not check again, so this test has to come before it.
    if (g.PlayerState.Gold < kInnPrice) {
      MessageBoxWait(g, {{"You dont have enough money!", kBoxRow1}});
    } else {
      DrawWindow(g, 40, 130, 260, 190);
      InnRest(g);
      // Moves the hero from the inn's talk position (9, 8) to the bed at (10, 15) while the scene
      // is still wiped; the redraw below shows him there. No later trigger of the town lies at
      // (10, 15), so the move sets off nothing else this turn.
      g.ViewY = static_cast<std::int16_t>(arrival::kInnBed.viewY);
      g.ViewX = static_cast<std::int16_t>(arrival::kInnBed.viewX);
    }
  }
  RedrawScene(g);
}

// The arrival view (1, -3) is two rows below the overworld's town entrance at (-1, -3), so the
// hero does not go straight back in.
const Destination kToOverworld{kOverworldArea, "", arrival::kFromFirstTown, false};

}  // namespace

std::span<const Trigger> FirstTownTriggers() {
  using enum TriggerKind;
  static const std::vector<Trigger> triggers = {
      {.kind = Talk, .label = "not supposed to be here", .at = YX(7, -4),
       .action = ShowBoxAndWait({{"Hey! You are not supposed", kBoxRow1}, {"to be here!!", kBoxRow2}})},
      {.kind = Talk, .label = "standing here", .at = YX(22, -8),
       .action = ShowBoxAndWait({{"I'm just standing here because", kBoxRow1},
                                 {"the programmer made me to!", kBoxRow2}})},
      {.kind = Talk, .label = "inn", .at = YX(9, 8), .action = Do(Inn)},
      {.kind = Talk, .label = "rumours", .at = YX(3, 26), .action = Do(TellRumour)},
      {.kind = Talk, .label = "passer-by", .at = YX(20, 26),
       .action = ShowBoxAndWait({{"I don't need your help kid!", kBoxRow1}, {"", kBoxRow2}})},
      {.kind = Exit, .label = "exit", .at = YX(24, 3), .exitTo = kToOverworld},
      {.kind = Exit, .label = "exit", .at = YX(24, 4), .exitTo = kToOverworld},
      {.kind = Talk, .label = "town sign", .at = YX(21, 5), .action = ShowBox({{"Town of Kakariko", kBoxRow1}})},
      {.kind = Talk, .label = "armour shop", .at = YX(9, -5),
       .action = ShowBoxAndWait({{"Welcome to the Armor shop!", kBoxRow1}, {"", kBoxRow2}})},
  };
  return triggers;
}

