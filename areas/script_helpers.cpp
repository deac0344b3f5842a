#include "areas/script_helpers.h"

#include "assets/font.h"
#include "game/game.h"
#include "platform/helpers.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "screens/window.h"

TriggerAction ShowBox(std::vector<BoxLine> lines) {
  return [lines = std::move(lines)](Game& g) {
    MessageBox(g, lines);
    return ScriptFlow::Continue;
  };
}

TriggerAction ShowBoxAndWait(std::vector<BoxLine> lines) {
  return [lines = std::move(lines)](Game& g) {
    MessageBoxWait(g, lines);
    return ScriptFlow::Continue;
  };
}

TriggerAction Do(void (*routine)(Game&)) {
  return [routine](Game& g) {
    routine(g);
    return ScriptFlow::Continue;
  };
}

void TellRumour(Game& g) {
  DrawWindow(g, 40, 130, 260, 190);
  const int rumour = RandomBelow(g, 2) + 1;
  if (rumour == 1) {
    DrawTextAt(g, "There is a Ferryman in Ayer", 15, 50, 135, 1);
    DrawTextAt(g, "who can take you to Leandale", 15, 50, 145, 1);
    DrawTextAt(g, "for a fee", 15, 50, 155, 1);
  } else {
    DrawTextAt(g, "I heard rumors that the ", 15, 55, 135, 1);
    DrawTextAt(g, "city of dwarfes lies ", 15, 55, 145, 1);
    DrawTextAt(g, "underground ", 15, 55, 155, 1);
  }
  WaitKey(g);
}
