// SDL keyboard and text events as the game's key texts. Pure: it looks only at
// the events it is given, so it runs without a window. What a key means is
// decided by the shared key texts (platform/key_texts.h); this file only names
// SDL's keys in their terms.
//
// Characters come from text input, so every keyboard layout and input method
// works; keys without a character (Enter, arrows, function keys, ...) come
// from key-down events. A text input belongs to the key-down just before it,
// which gives it a physical key and the auto-repeat flag.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/key_texts.h"

// The shared key text of an SDL key-down that makes no text input.
std::optional<std::string> KeyTextWithoutCharacter(SDL_Scancode scancode, SDL_Keycode keycode,
                                                   Uint16 modifiers);

class KeyTranslator {
 public:
  // What one event means; empty for events that are not about keys.
  std::vector<KeyAction> Translate(const SDL_Event& event);

 private:
  // The last key-down that may still be followed by its text input.
  int pendingScancode_ = 0;
  bool pendingRepeat_ = false;
};
