/*
 * Wraps message boxes and plain routines as trigger actions that let the list go on, and holds the
 * rumour scene that two towns share.
 */
#include "areas/script_helpers.h"

#include "assets/font.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "platform/waits.h"
#include "screens/window.h"

TriggerAction ShowBox(std::vector<BoxLine> lines) {
  // The closure owns the lines, so they last as long as the action does.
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

// A routine that may have to end the list returns a ScriptFlow itself and is stored without Do, as
// HerbShopCounter is.
TriggerAction Do(void (*routine)(Game&)) {
  return [routine](Game& g) {
    routine(g);
    return ScriptFlow::Continue;
  };
}

void TellRumour(Game& g) {
  const int rumour = RandomBelow(g, 2) + 1;
  if (rumour == 1) {
    MessageBox(g, {{"There is a Ferryman in Ayer", kBoxRow1}, {"who can take you to Leandale", kBoxWideRow2},
                   {"for a fee", kBoxWideRow3}}, 15, 50);
  } else {
    MessageBox(g, {{"I heard rumors that the ", kBoxRow1}, {"city of dwarfes lies ", kBoxWideRow2},
                   {"underground ", kBoxWideRow3}});
  }
  WaitKey(g);
}
