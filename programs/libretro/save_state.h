// What a save state of the core holds: the session's recording (the text a
// resume reads, checked line by line), the frame the game stood at, and the
// input that was on its way to the game then: the keys waiting unread in the
// type-ahead buffer and what the player held down. The recording tells
// everything the game did with the keys it read; replayed to the frame on a
// fresh game, it puts the game where it was, and the rest goes back as it was.
//
// The state is text, a few lines before the recording:
//   marrowdeep-libretro-state 1
//   frames N
//   held KEYCODE...           libretro key codes held down
//   pad BITS                  the pad's controls held down
//   buffer N                  then N lines: PHYSICAL REPEAT HEX-OF-TEXT
//   recording BYTES           then the recording itself
// padded with NULs to the fixed size the frontend is told.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/keyboard.h"

// The fixed size of every state. A whole demo's recording takes about a
// tenth of it.
inline constexpr std::size_t kSaveStateBytes = std::size_t{1} << 20;

struct SaveState {
  std::int64_t frames = 0;
  std::set<unsigned> heldKeys;
  std::uint32_t heldPadControls = 0;
  std::vector<QueuedKey> buffer;
  std::string recording;
};

// The state as text; false when it does not fit into `out`, which is then
// left as it was.
bool WriteSaveState(const SaveState& state, std::span<std::uint8_t> out);
// The state in `in`; nothing when it is none the core wrote.
std::optional<SaveState> ReadSaveState(std::span<const std::uint8_t> in);
