// The message box and the yes/no question every area, shop and battle shares.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

struct Game;

struct BoxLine {
  std::string_view text;
  int y;
};

// The rows (y) a message box's lines are drawn at, as the old boxes placed
// them: most step kBoxLineStep from line to line (a character's 8 rows and
// one blank), a few kBoxWideLineStep; three put their third line the wider
// step below kBoxRow2 (kBoxLowRow3).
inline constexpr int kBoxLineStep = 9;
inline constexpr int kBoxWideLineStep = 10;
inline constexpr int kBoxRow1 = 135;
inline constexpr int kBoxRow2 = kBoxRow1 + kBoxLineStep;
inline constexpr int kBoxRow3 = kBoxRow2 + kBoxLineStep;
inline constexpr int kBoxRow4 = kBoxRow3 + kBoxLineStep;
inline constexpr int kBoxWideRow2 = kBoxRow1 + kBoxWideLineStep;
inline constexpr int kBoxWideRow3 = kBoxWideRow2 + kBoxWideLineStep;
inline constexpr int kBoxWideRow4 = kBoxWideRow3 + kBoxWideLineStep;
inline constexpr int kBoxLowRow3 = kBoxRow2 + kBoxWideLineStep;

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

// Polls until Y/y (true) or N/n (false); every other key is discarded. The
// answer stays in TurnKey, so no later talk trigger fires this turn.
bool AskYesNo(Game& g);

