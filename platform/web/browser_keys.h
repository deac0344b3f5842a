// The browser's keyboard events as the game's keys. Plain C++ over the two
// names a KeyboardEvent gives a key: `code`, where the key sits ("KeyQ",
// "ArrowUp", "Numpad8"), and `key`, what it means with the layout and the
// modifiers of the moment ("q", "@", "ArrowUp", "8", "Dead"). What each key
// means to the game is the shared key texts' business (platform/key_texts.h).
//
// Keys without a character are named from `code`; characters come from `key`
// when it is one character, so every layout works. A keypad key whose `key` is
// its digit is a digit (NumLock on, or a keypad that has no NumLock), else
// its cursor meaning. The translator remembers which keys are down, so that a
// page that loses the keyboard can let go of them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_texts.h"

struct BrowserKey {
  std::string code;
  std::string key;
  bool repeat = false;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
};

// The PC key a `code` names; PcKey::None for keys that only type characters.
PcKey PcKeyForCode(std::string_view code);

// A number for the key at `code`, the same at every press; 0 for an empty code
// (a key the browser cannot place, as on a touch screen's keyboard).
int PhysicalKeyForCode(std::string_view code);

class BrowserKeyTranslator {
 public:
  std::vector<KeyAction> KeyDown(const BrowserKey& key);
  std::vector<KeyAction> KeyUp(std::string_view code);
  // Text typed into a text field: characters with no key of their own.
  std::vector<KeyAction> Typed(std::string_view utf8) const;
  // The page lost the keyboard: every key still down goes up.
  std::vector<KeyAction> ReleaseAll();

 private:
  std::vector<int> held_;
};
