// Screens of the shipped game as the replay tool reaches them, played in
// this process, for looking at how the terminal draws them.
#pragma once

#include <memory>
#include <string>

#include "game/game.h"
#include "platform/headless/headless_backend.h"

struct ReplayedScreen {
  std::unique_ptr<HeadlessBackend> backend;
  std::unique_ptr<Game> game;
};

// The game after `script` (replay commands) and a moment to settle.
ReplayedScreen ScreenAfter(const std::string& script);

// Scripts that reach screens with texts on them: the title menu, the
// status screen, a message box (the map seller's question) and a battle (the
// clock line picks the moment a monster comes).
inline const std::string kToTheMenu = "key space\n";
inline const std::string kToTheStatusScreen = kToTheMenu + "key enter\ntype Bram\nkey enter\nkey esc\n";
inline const std::string kToAMessageBox = kToTheMenu +
                                          "key enter\ntype Bram\nkey enter\nwalk 13 30\nwait 0.1\nwalk 8 10\n"
                                          "wait 0.1\nwalk 11 49\nwait 0.1\nwalk 15 10\nkey space\n";
inline const std::string kToABattle = "# clock 21:40:00.00\n" + kToAMessageBox +
                                      "key Y\nwalk 26 30\nwait 0.1\nwalk 33 5\nwait 0.1\nwait 1.05\nwalk 23 3\n"
                                      "key space\nkey space\nkey space\nkey space\nkey up 300\n";
