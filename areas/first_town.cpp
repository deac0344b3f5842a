// Area 1, the first town "Kakariko": townsfolk, the inn, a rumour-teller, the
// armour shop's greeting, the town sign and the way out.
#include "areas/area_scripts.h"
#include "areas/script_helpers.h"
#include "assets/font.h"
#include "platform/screen.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "platform/window_helpers.h"
#include "shell/game.h"
#include "world/overworld.h"
#include "world/tile_view.h"

namespace {

constexpr int kInnPrice = 10;

// A night at the inn: full health and magic, the price paid, and the screen
// painted over by growing circles until it is black.
void InnRest(Game& g) {
  Waiting waiting(g, "InnRest");
  PlayerRecord& p = g.PlayerState;
  p.Hp = p.MaxHp;
  p.Mp = p.MaxMp;
  p.Gold = static_cast<std::int16_t>(p.Gold - kInnPrice);
  for (int i = 1; i <= 200; ++i) {
    DrawCircle(g, 130, 100, static_cast<float>(i), 0);
    PlayMusic(g, "t100");
  }
  ClearScreen(g);
  WaitKey(g);
}

}  // namespace

void Area1Script(Game& g) {
  // The coordinates are on screen before any of this turn's boxes.
  PrintViewOrigin(g);

  if (TalkAt(g, 7, -4)) MessageBoxWait(g, {{"Hey! You are not supposed", 135}, {"to be here!!", 144}});
  if (TalkAt(g, 22, -8)) MessageBoxWait(g, {{"I'm just standing here because", 135}, {"the programmer made me to!", 144}});
  if (TalkAt(g, 9, 8)) {
    MessageBox(g, {{"Do you want to stay at the Inn?", 135}, {"It's only 10 gold per Night!", 144}, {"Y/N", 162}});
    if (AskYesNo(g)) {
      RedrawScene(g);
      DrawWindow(g, 40, 130, 260, 190);
      if (g.PlayerState.Gold < kInnPrice) {
        DrawTextAt(g, "You dont have enough money!", 15, 55, 135, 1);
        WaitKey(g);
      } else {
        InnRest(g);
        g.ViewY = 10;
        g.ViewX = 15;
      }
    }
    RedrawScene(g);
  }
  if (TalkAt(g, 3, 26)) TellRumour(g);
  if (TalkAt(g, 20, 26)) MessageBoxWait(g, {{"I don't need your help kid!", 135}, {"", 144}});
  if (At(g, 24, 3)) LoadOverworld(g, 1, -3);
  if (At(g, 24, 4)) LoadOverworld(g, 1, -3);
  if (TalkAt(g, 21, 5)) MessageBox(g, {{"Town of Kakariko", 135}});
  if (TalkAt(g, 9, -5)) MessageBoxWait(g, {{"Welcome to the Armor shop!", 135}, {"", 144}});
}
