/*
 * Blocks the game until a key arrives or a span of the backend's clock has passed.
 */
#include "platform/waits.h"

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/waiting.h"

void WaitKey(Machine& m) {
  Waiting waiting(m);
  while (PollKey(m).empty()) {
  }
}

void WaitSeconds(Machine& m, int n) {
  if (n <= 0) return;
  m.backend->WaitUntil(m, m.backend->NowMicros() + static_cast<std::int64_t>(n) * 1'000'000);
}
