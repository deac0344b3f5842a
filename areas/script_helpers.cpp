#include "areas/script_helpers.h"

#include "assets/font.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "platform/waiting.h"
#include "platform/window_helpers.h"
#include "shell/game.h"

void MessageBox(Game& g, std::span<const BoxLine> lines, int colour, int x) {
  DrawWindow(g, 40, 130, 260, 190);
  for (const BoxLine& line : lines) DrawTextAt(g, line.text, colour, x, line.y, 1);
}

void MessageBoxWait(Game& g, std::span<const BoxLine> lines) {
  MessageBox(g, lines);
  WaitKey(g);
}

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

bool AskYesNo(Game& g) {
  Waiting waiting(g);
  while (true) {
    g.TurnKey = PollKey(g);
    if (g.TurnKey == "Y" || g.TurnKey == "y") return true;
    if (g.TurnKey == "N" || g.TurnKey == "n") return false;
  }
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
