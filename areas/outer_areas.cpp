// The areas that are mostly passages: the overworld with its entrances and
// roadside notices, the woods, the castle town, the two castle maps, and the
// dwarf city and graveyard, which share one script.
#include "areas/area_scripts.h"
#include "areas/script_helpers.h"
#include "shell/game.h"
#include "world/map_files.h"
#include "world/overworld.h"
#include "world/tile_view.h"

void Area2Script(Game& g) {
  PrintViewOrigin(g);
  // The notices are step triggers: they stay on screen until the next key.
  if (At(g, 4, -2) && g.BridgeNoticeShown == 0) {
    MessageBox(g, {{"There is going to be a bridge", 135}, {"right here!", 144}});
    g.BridgeNoticeShown = 1;
  }
  if (At(g, 17, 4) && g.SecondBridgeNoticeShown == 0) {
    MessageBox(g, {{"A bridge is gonna be", 135}, {"right here to!", 144}});
    g.SecondBridgeNoticeShown = 1;
  }
  if (At(g, -1, 23) && g.PlayerState.SnakeSlain == 0) {
    LoadMap(g, "maps\\Cave1.map", 4, 23, 27, 1);
    RedrawScene(g);
  }
  if (At(g, -1, 23) && g.PlayerState.SnakeSlain == 1) {
    LoadMap(g, "maps\\Cave1b.map", 5, 23, 27, 1);
    RedrawScene(g);
  }
  if (At(g, -1, -3)) {
    LoadMap(g, "maps\\Town1.map", 1, 22, 3, 1);
    RedrawScene(g);
  }
  if (At(g, 43, 1)) {
    LoadMap(g, "maps\\Town2.map", 3, 21, 16, 1);
    RedrawScene(g);
  }
  if (At(g, 27, 36)) {
    LoadMap(g, "maps\\woods1.map", 6, 47, 3, 1);
    RedrawScene(g);
  }
  if (At(g, 73, 42)) {
    LoadMap(g, "maps\\cave2.map", 10, 15, -7, 1);
    RedrawScene(g);
  }
  if (TalkAt(g, 7, 9)) MessageBoxWait(g, {{"Gold Caves ->", 135}});
}

void Area6Script(Game& g) {
  if (TalkAt(g, 42, 23)) {
    MessageBox(g, {{"If you have walked five miles", 135}, {"to explore this place. You", 144}, {"have walked for nothing!", 154}});
  }
  if (At(g, 48, 3)) LoadOverworld(g, 28, 36);
  if (At(g, 48, 4)) LoadOverworld(g, 28, 36);
}

void Area7Script(Game& g) {
  for (int viewX = 15; viewX <= 18; ++viewX) {
    if (At(g, -5, viewX)) LoadMap(g, "maps\\casmain.map", 8, 21, 16, 1);
  }
  for (int viewX = 15; viewX <= 18; ++viewX) {
    if (At(g, 24, viewX)) LoadOverworld(g, 31, 11);
  }
  if (At(g, 10, 39)) LoadMap(g, "maps\\gravey.map", 12, 7, -7, 1);
  if (At(g, 11, 39)) LoadMap(g, "maps\\gravey.map", 12, 8, -7, 1);
  if (TalkAt(g, 15, 19)) TellRumour(g);
  if (TalkAt(g, 13, 29)) MessageBoxWait(g, {{"All Dwarfes doesn't live", 135}, {"underground! ", 144}});
  if (TalkAt(g, 10, 35)) MessageBoxWait(g, {{"Graveyard", 135}, {"          -> ", 144}});
}

void Area8Script(Game& g) {
  for (int viewX = 14; viewX <= 16; ++viewX) {
    if (At(g, 16, viewX)) LoadMap(g, "maps\\castle1.map", 9, 23, 15, 1);
  }
  for (int viewX = 14; viewX <= 16; ++viewX) {
    if (At(g, 24, viewX)) LoadMap(g, "maps\\ctown.map", 7, -4, 16, 1);
  }
}

void Area9Script(Game& g) {
  for (int viewX = 14; viewX <= 16; ++viewX) {
    if (At(g, 24, viewX)) LoadMap(g, "maps\\casmain.map", 8, 17, 15, 1);
  }
}

void Area12Script(Game& g) {
  if (At(g, 7, -8)) LoadMap(g, "maps\\ctown.map", 7, 10, 38, 1);
  if (At(g, 8, -8)) LoadMap(g, "maps\\ctown.map", 7, 11, 38, 1);
}
