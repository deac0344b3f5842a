// What a key of the host's keyboard means to the game, whatever the window
// system calls it. Every backend names the key it saw (a PcKey, the letter the
// layout put on it, the modifiers held) and gets the key text the game reads;
// characters typed become code page 437 keys. The keys a window keeps for
// itself (Alt+Enter, F12, the save slots' F2, F4, F6 and F7) are decided here
// too, so that they are the same in every window and in the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The keys that make no character of their own, and the keypad keys, whose
// meaning depends on NumLock.
enum class PcKey : std::uint8_t {
  None,
  Enter,
  KeypadEnter,
  Escape,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Keypad0,
  Keypad1,
  Keypad2,
  Keypad3,
  Keypad4,
  Keypad5,
  Keypad6,
  Keypad7,
  Keypad8,
  Keypad9,
  KeypadPeriod,
};

struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool numLock = false;
};

// The key text of a key that makes no character: "\r", "\x1b", "\b", "\t",
// NUL + scan code for the cursor, editing and function keys, the cursor keys
// of the keypad while NumLock is off, and Ctrl+letter as its control code
// 1..26. `letter` is the letter the keyboard layout puts on the key ('a'..'z'
// in either case), or 0. Nothing for keys whose character arrives as typed
// text (and for F12, which no window hands to the game).
std::optional<std::string> KeyTextWithoutCharacter(PcKey key, char letter, KeyModifiers modifiers);

// What a key of the host did, whoever made it: a keyboard's key, a
// gamepad's button, a page's key or screenshot button. LiveBackend::Act
// carries it out.
enum class KeyActionKind {
  Press,             // hand `text` to the keyboard service
  Release,           // the key `physicalKey` went up
  ToggleFullscreen,  // Alt+Enter: the window's business, never the game's
  Screenshot,        // F12: likewise
  SaveSlot,          // F2: the session saved in the chosen slot
  LoadSlot,          // F4: the chosen slot loaded
  SlotBefore,        // F6: the slot before is chosen
  SlotAfter,         // F7: the slot after
};

struct KeyAction {
  KeyActionKind kind = KeyActionKind::Press;
  std::string text;
  int physicalKey = 0;
  bool isRepeat = false;
  bool operator==(const KeyAction&) const = default;
};

// Alt+Enter (either Enter) toggles full screen, F12 takes a screenshot, and
// F2, F4, F6 and F7 are the save slots' keys, with or without modifiers;
// other keys are the game's. A window acts only on the first key-down of a
// held key, so holding the keys does not flip the window back and forth.
std::optional<KeyActionKind> WindowKeyAction(PcKey key, KeyModifiers modifiers);

// The save slots' action of a key text as KeyTextWithoutCharacter makes it,
// for a backend that sees key texts only (the terminal's decoder): a slot
// key never reaches the game there either.
std::optional<KeyActionKind> SlotKeyActionOfText(std::string_view keyText);

// Typed text as the game's keys: one key per character; characters the PC
// set lacks are dropped.
std::vector<std::string> TypedKeyTexts(std::string_view utf8);
