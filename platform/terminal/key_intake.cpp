#include "platform/terminal/key_intake.h"

#include <algorithm>
#include <utility>

namespace {

bool Waits(const KeyboardState& keyboard, const std::string& text) {
  return std::any_of(keyboard.buffer.begin(), keyboard.buffer.end(),
                     [&](const QueuedKey& k) { return k.text == text; });
}

// One key into the buffer, which has room.
void Take(KeyboardState& keyboard, const KeyIntake& intake, TerminalKey key, bool whole) {
  if (key.event == KeyEvent::Release) {
    KeyReleased(keyboard, key.identity);
  } else if (intake.keyEvents && key.identity != 0) {
    KeyPressed(keyboard, std::move(key.text), key.identity, key.event == KeyEvent::Repeat);
  } else if (whole || !Waits(keyboard, key.text)) {
    KeyPressed(keyboard, std::move(key.text), 0, false);
  }
}

}  // namespace

void FeedWaitingKeys(KeyboardState& keyboard, KeyIntake& intake) {
  while (!intake.waiting.empty() && !KeyBufferFull(keyboard)) {
    KeyIntake::Waiting next = std::move(intake.waiting.front());
    intake.waiting.pop_front();
    Take(keyboard, intake, std::move(next.key), next.whole);
  }
}

void TakeTerminalKeys(KeyboardState& keyboard, KeyIntake& intake, std::vector<TerminalKey>& keys, bool typingLine) {
  FeedWaitingKeys(keyboard, intake);
  for (TerminalKey& key : keys) {
    const bool whole = key.pasted || typingLine;
    // Keys keep their order behind text still waiting; text waits for room
    // rather than being lost to a full buffer, as other keys are.
    if (!intake.waiting.empty() || (whole && KeyBufferFull(keyboard))) {
      if (intake.waiting.size() < kMaxWaitingTextKeys) intake.waiting.push_back({std::move(key), whole});
      continue;
    }
    Take(keyboard, intake, std::move(key), whole);
  }
  keys.clear();
}
