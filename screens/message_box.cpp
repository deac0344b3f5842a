/*
 * Draws a text box in a fixed place on the screen and reads yes/no answers; nothing here removes
 * the box, so that is left to the caller's next redraw.
 */
#include "screens/message_box.h"

#include "assets/font.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "screens/window.h"

void MessageBox(Game& g, std::span<const BoxLine> lines, int colour, int x) {
  DrawWindow(g, 40, 130, 260, 190);
  for (const BoxLine& line : lines) DrawTextAt(g, line.text, colour, x, line.y, 1);
}

void MessageBoxWait(Game& g, std::span<const BoxLine> lines) {
  MessageBox(g, lines);
  WaitKey(g);
}

bool AskYesNo(Game& g) {
  Waiting waiting(g);
  while (true) {
    // Every poll overwrites TurnKey, even when no answer comes of it.
    g.TurnKey = PollKey(g);
    if (IsLetterKey(g.TurnKey, 'Y')) return true;
    if (IsLetterKey(g.TurnKey, 'N')) return false;
  }
}
