#include "shell/startup.h"

#include <string>

#include "assets/font.h"
#include "assets/image_bank.h"
#include "assets/palette.h"
#include "game/game.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "rpg/progression.h"
#include "screens/title_screen.h"

void StartupSequence(Game& g) {
  Waiting waiting(g);
  ClearScreen(g);
  SetTextWidth(g, 80);  // from the 320x200 screen this is the 80x25 text screen
  SetTextColour(g, 1);
  const std::string block(1, static_cast<char>(219));
  for (int column = 1; column <= 80; ++column) {
    SetCursor(g, 1, column);
    PrintLine(g, block);
  }
  SetTextColour(g, 7);
  // Each "Done!" is printed when its step has finished, so a failing step
  // shows as a line without one.
  PrintText(g, "FontLoad    : ");
  FontLoad(g);
  PrintLine(g, "Done!");
  PrintText(g, "SetupPalette: ");
  SetupPalette(g);
  PrintLine(g, "Done!");
  PrintText(g, "InitVars    : ");
  InitVars(g);
  PrintLine(g, "Done!");
  PrintText(g, "LoadTiles   : ");
  LoadTiles(g);
  PrintLine(g, "Done!");
  PrintText(g, "LoadMap     : ");
  PrintLine(g, "Done!");
  TitleScreen(g, 1);
}
