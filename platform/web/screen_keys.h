// What the screen the game shows reads, for a touch screen to offer: typed
// text, or keys beyond the touch pad's own (the arrows, Space, Enter, Esc).
// Told by the routine that waits innermost for the keyboard (Machine::waiting),
// since that is the one the next key goes to.
#pragma once

#include <span>
#include <string_view>

struct ScreenInput {
  bool typing = false;     // a line of text, as the hero's name
  std::string_view keys;   // one character per key: digits, and letters in lower case
  bool operator==(const ScreenInput&) const = default;
};

// `waiting` outermost first, as the machine keeps it.
ScreenInput ScreenInputFor(std::span<const std::string_view> waiting);
