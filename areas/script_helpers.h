// What all area scripts share: trigger tests on the view origin, message
// boxes, yes/no questions and the rumour-teller.
#pragma once

#include <initializer_list>
#include <string_view>

struct Game;

// The text that a talk trigger compares the turn's key with: the space bar.
inline constexpr std::string_view kTalkKey = " ";

// A step trigger: the view origin is (viewY, viewX).
bool At(const Game& g, int viewY, int viewX);
// A talk trigger: the same position and the space bar read this turn.
bool TalkAt(const Game& g, int viewY, int viewX);

struct BoxLine {
  std::string_view text;
  int y;
};

// The message box: DrawWindow(40, 130, 260, 190) and each line drawn at x 55
// in colour 15 (or the given ones), scale 1. Waits for nothing.
void MessageBox(Game& g, std::initializer_list<BoxLine> lines, int colour = 15, int x = 55);
// A message box followed by a key wait.
void MessageBoxWait(Game& g, std::initializer_list<BoxLine> lines);

// Polls until Y/y (true) or N/n (false); every other key is discarded. The
// answer stays in TurnKey, so no later talk trigger fires this turn.
bool AskYesNo(Game& g);

// One of two rumours, chosen at random, and a key wait.
void TellRumour(Game& g);
