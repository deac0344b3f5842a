/*
 * Runs the title menu and starts a new game. TitleScreen rebuilds the backdrop and menu on every
 * pass, and RunMenu returns the entry chosen with Enter. Only New Game leaves the loop; it asks
 * for the name and replaces the backdrop map with the first town. The hero's other values are not
 * set here.
 */
#include "screens/title_screen.h"

#include <array>
#include <string>

#include "assets/font.h"
#include "assets/gif_picture.h"
#include "assets/palette.h"
#include "game/areas.h"
#include "game/data_files.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "screens/closing_screen.h"
#include "screens/info_screen.h"
#include "screens/window.h"
#include "world/map_files.h"
#include "world/tile_view.h"

namespace {

// Numbered from 1 without gaps: the drawing loop counts through them, and kEntries holds each one
// at its number minus 1.
enum MenuEntry { NewGame = 1, LoadGame = 2, Info = 3, Quit = 4 };

struct EntryLook {
  const char* text;
  int y;
};
constexpr std::array<EntryLook, 4> kEntries = {{{"New Game", 80}, {"Load Game", 100}, {"Info", 120}, {"Quit", 140}}};

// The highlighted entry is brightest, and each step away one shade dimmer.
int EntryColour(int entry, int choice) {
  // Four entries are at most three steps apart, so four shades are enough. With New Game chosen,
  // Info is two steps away and gets 233; a fifth entry would need a fifth shade.
  constexpr std::array<int, 4> byDistance = {239, 235, 233, 231};
  const int distance = entry > choice ? entry - choice : choice - entry;
  return byDistance[static_cast<std::size_t>(distance)];
}

void DrawMenuScreen(Game& g) {
  ClearScreen(g);
  LoadMap(g, MapFileName(kTitleBackdropMapFile), kTitleBackdropArea, kTitleBackdropView.viewY,
          kTitleBackdropView.viewX, 1);
  RedrawScene(g);
  DrawWindow(g, 75, 75, 185, 155);
  DrawTextAt(g, "Marrowdeep", 2, 23, 5, 3);
}

// Runs the menu until Enter; returns the chosen entry.
int RunMenu(Game& g) {
  int choice = NewGame;
  while (true) {
    // All entries are redrawn after each key, as moving the choice changes the shade of the others
    // too.
    for (int entry = NewGame; entry <= Quit; ++entry) {
      const EntryLook& look = kEntries[static_cast<std::size_t>(entry - 1)];
      DrawTextAt(g, look.text, EntryColour(entry, choice), 110, look.y, 1);
    }
    std::string key;
    while (key.empty()) key = PollKey(g);
    // Down on Quit wraps to New Game, and Up on New Game wraps to Quit.
    if (key == kKeyDown) choice = choice == Quit ? NewGame : choice + 1;
    if (key == kKeyUp) choice = choice == NewGame ? Quit : choice - 1;
    if (key == kKeyEnter) return choice;
  }
}

}  // namespace

void TitleScreen(Game& g, int showLogo) {
  Waiting waiting(g);
  SetScreenMode(g, ModeGraphics256);
  ClearScreen(g);
  if (showLogo == 1) {
    std::string picture(kTitlePictureFile);
    ShowGifPicture(g, picture);
    WaitKey(g);
  }
  // Loaded after the title picture and before the menu, whose shades are palette numbers.
  SetupPalette(g);
  while (true) {
    DrawMenuScreen(g);
    const int choice = RunMenu(g);
    if (choice == NewGame) break;
    // InfoScreen draws over the whole menu; the next pass rebuilds it with New Game selected
    // again.
    if (choice == Info) InfoScreen(g);
    if (choice == Quit) ClosingScreen(g);
    // Load Game has nothing to load: the menu is simply built again.
  }
  ClearScreen(g);
  PrintLine(g, "Dont use Scandinavian signs.");
  g.PlayerState.Name = InputLine(g, "Name: ", false);
  LoadMap(g, MapFileName(kNewGameMapFile), kFirstTownArea, kNewGameView.viewY, kNewGameView.viewX, 1);
  ClearScreen(g);
  RedrawScene(g);
}
