// What all area scripts share: message boxes, yes/no questions, the
// rumour-teller, and the actions the area records are made of.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "areas/area_record.h"

struct Game;

// The text that a talk trigger compares the turn's key with: the space bar.
inline constexpr std::string_view kTalkKey = " ";

struct BoxLine {
  std::string_view text;
  int y;
};

// The message box: DrawWindow(40, 130, 260, 190) and each line drawn at x 55
// in colour 15 (or the given ones), scale 1. Waits for nothing.
void MessageBox(Game& g, std::span<const BoxLine> lines, int colour = 15, int x = 55);
inline void MessageBox(Game& g, std::initializer_list<BoxLine> lines, int colour = 15, int x = 55) {
  MessageBox(g, std::span<const BoxLine>(lines.begin(), lines.size()), colour, x);
}
// A message box followed by a key wait.
void MessageBoxWait(Game& g, std::span<const BoxLine> lines);
inline void MessageBoxWait(Game& g, std::initializer_list<BoxLine> lines) {
  MessageBoxWait(g, std::span<const BoxLine>(lines.begin(), lines.size()));
}

// Trigger actions: a message box that stays until the next key's redraw; one
// that waits for a key; a routine of the area's own.
TriggerAction ShowBox(std::vector<BoxLine> lines);
TriggerAction ShowBoxAndWait(std::vector<BoxLine> lines);
TriggerAction Do(void (*routine)(Game&));

// Polls until Y/y (true) or N/n (false); every other key is discarded. The
// answer stays in TurnKey, so no later talk trigger fires this turn.
bool AskYesNo(Game& g);

// One of two rumours, chosen at random, and a key wait.
void TellRumour(Game& g);
