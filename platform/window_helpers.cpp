/*
 * Draws the shared message box, turns key polling and clock time into blocking waits, and prepares
 * numbers for the screens' text lines.
 */
#include "platform/window_helpers.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/waiting.h"

void DrawWindow(Machine& m, int x1, int y1, int x2, int y2) {
  DrawBox(m, x1, y1, x2, y2, 8);
  DrawBox(m, x1 + 1, y1 + 1, x2 - 1, y2 - 1, 7);
  DrawBox(m, x1 + 2, y1 + 2, x2 - 2, y2 - 2, 8);
  DrawBox(m, x1 + 3, y1 + 3, x2 - 3, y2 - 3, 0);
  FloodFill(m, x1 + 5, y1 + 5, 0, 0);
}

void WaitKey(Machine& m) {
  Waiting waiting(m);
  while (PollKey(m).empty()) {
  }
}

void WaitSeconds(Machine& m, int n) {
  if (n <= 0) return;
  m.backend->WaitUntil(m, m.backend->NowMicros() + static_cast<std::int64_t>(n) * 1'000'000);
}

// A non-negative number comes with a blank in front, which is dropped: " 7" becomes "7", while
// "-7" is kept whole.
std::string IntToText(int n) { return NumberText(n).substr(n < 0 ? 0 : 1); }
