// SDL keyboard and text events as the game's key texts. Pure: it looks only at
// the events it is given, so it runs without a window.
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

enum class KeyActionKind {
  Press,             // hand `text` to the keyboard service
  Release,           // the key `physicalKey` went up
  ToggleFullscreen,  // Alt+Enter: the window's business, never the game's
  Screenshot,        // F12: likewise
};

struct KeyAction {
  KeyActionKind kind = KeyActionKind::Press;
  std::string text;
  int physicalKey = 0;
  bool isRepeat = false;
  bool operator==(const KeyAction&) const = default;
};

// The key text of a key that makes no text input: "\r", "\x1b", "\b", "\t",
// NUL + scan code for the cursor, editing and function keys, the cursor keys of
// the keypad while NumLock is off, and Ctrl+letter as its control code 1..26.
// Nothing for keys whose character arrives as text input.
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
