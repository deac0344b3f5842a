// Where the keys the terminal sent go: into the type-ahead buffer, by what
// a terminal can and cannot tell. A terminal sends no key releases, only the
// key again while it is held, so a key that arrives while the same key still
// waits in the buffer is taken for such a repeat and dropped: a held arrow
// never piles up, and the hero stops within one repeat of letting go. Text
// is another matter: a paste, and whatever is typed while the game reads a
// line, arrive whole, each key in order, however they were bunched (and
// keep coming as the buffer empties). Where the terminal reports key events
// (the kitty keyboard protocol), its sequence keys say themselves whether
// they are presses, repeats or releases, and follow the keyboard service's
// own rule for repeats, as in the window.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "platform/keyboard.h"
#include "platform/terminal/key_decoder.h"

// Text beyond what the buffer holds waits here: a line as long as the game
// reads and its Enter, more than any text the game could use.
inline constexpr std::size_t kMaxWaitingTextKeys = kInputLineMax + 1;

struct KeyIntake {
  struct Waiting {
    TerminalKey key;
    bool whole = false;  // text: never taken for a repeat
  };
  // Keys behind text that found the buffer full, in the order they came.
  std::deque<Waiting> waiting;
  // The terminal reports key events (press, repeat, release) for its
  // sequence keys.
  bool keyEvents = false;
};

// `typingLine`: the game reads a line of typed text (InputLine), where every
// key counts.
void TakeTerminalKeys(KeyboardState& keyboard, KeyIntake& intake, std::vector<TerminalKey>& keys, bool typingLine);

// Moves waiting keys into the buffer while it has room.
void FeedWaitingKeys(KeyboardState& keyboard, KeyIntake& intake);
