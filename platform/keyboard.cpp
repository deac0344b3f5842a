// The type-ahead buffer and the two single-key reads.
#include "platform/keyboard.h"

#include <algorithm>
#include <utility>

#include "platform/machine.h"
#include "platform/waiting.h"

bool KeyBufferFull(const KeyboardState& kb) { return kb.buffer.size() >= KeyboardState::kCapacity; }

void KeyPressed(KeyboardState& kb, std::string text, int physicalKey, bool isRepeat) {
  if (text.empty() || KeyBufferFull(kb)) return;
  if (isRepeat && physicalKey != 0) {
    // A held key repeats faster than a slow screen consumes it; one waiting
    // repeat is enough to keep the hero walking, more would make him overrun.
    const bool alreadyWaiting = std::any_of(kb.buffer.begin(), kb.buffer.end(), [&](const QueuedKey& k) {
      return k.isRepeat && k.physicalKey == physicalKey;
    });
    if (alreadyWaiting) return;
  }
  kb.buffer.push_back(QueuedKey{std::move(text), physicalKey, isRepeat});
}

void KeyReleased(KeyboardState& kb, int physicalKey) {
  if (physicalKey == 0) return;
  // Letting go of a key stops it at once: its waiting repeat is dropped, while
  // the press that started it (and any other key) stays.
  std::erase_if(kb.buffer, [&](const QueuedKey& k) { return k.isRepeat && k.physicalKey == physicalKey; });
}

std::string PollKey(Machine& m) {
  KeyboardState& kb = m.keyboard;
  if (!kb.pendingSecondHalf.empty()) return std::exchange(kb.pendingSecondHalf, std::string());
  m.backend->PumpInput(m);
  if (!kb.buffer.empty()) {
    std::string text = std::move(kb.buffer.front().text);
    kb.buffer.pop_front();
    m.backend->KeyRead(m, text);
    return text;
  }
  m.backend->Idle(m);
  return std::string();
}

std::string ReadKeyChar(Machine& m) {
  Waiting waiting(m);
  while (true) {
    std::string key = PollKey(m);
    if (key.empty()) continue;
    if (key.size() > 1) m.keyboard.pendingSecondHalf = key.substr(1);
    return key.substr(0, 1);
  }
}
