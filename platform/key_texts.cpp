/*
 * Translates host keys into the game's key texts or into actions of the window.
 * KeyTextWithoutCharacter covers keys that type nothing, WindowKeyAction the keys a window keeps,
 * and TypedKeyTexts the characters that arrive as text. Nothing is remembered between calls, so
 * the modifiers have to come with each key. One table of slot keys serves both the lookup by key
 * and the terminal's lookup by text.
 */
#include "platform/key_texts.h"

#include "platform/charset/charset.h"
#include "platform/keyboard.h"

namespace {

// Built from a list of characters, since a string made from a plain literal would end at the
// leading NUL.
std::string ScanKey(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Scan code of F11 on the extended keyboard (F12 is taken by screenshots).
constexpr int kScanF11 = 0x85;

// Relies on PcKey listing Keypad0 to KeypadPeriod in one run with no other key between them.
bool IsKeypadDigitOrPeriod(PcKey key) { return key >= PcKey::Keypad0 && key <= PcKey::KeypadPeriod; }

// The keypad's second meaning while NumLock is off, as on the PC keypad.
std::optional<std::string> KeypadCursorKey(PcKey key) {
  switch (key) {
    case PcKey::Keypad8: return ScanKey(scan::Up);
    case PcKey::Keypad2: return ScanKey(scan::Down);
    case PcKey::Keypad4: return ScanKey(scan::Left);
    case PcKey::Keypad6: return ScanKey(scan::Right);
    case PcKey::Keypad7: return ScanKey(scan::Home);
    case PcKey::Keypad1: return ScanKey(scan::End);
    case PcKey::Keypad9: return ScanKey(scan::PageUp);
    case PcKey::Keypad3: return ScanKey(scan::PageDown);
    case PcKey::Keypad0: return ScanKey(scan::Insert);
    case PcKey::KeypadPeriod: return ScanKey(scan::Delete);
    default: return std::nullopt;  // the keypad's 5 has no second meaning
  }
}

// The save slots' keys, the same that emulators use for their save states.
struct SlotKey {
  PcKey key;
  KeyActionKind action;
};
constexpr SlotKey kSlotKeys[] = {
    {PcKey::F2, KeyActionKind::SaveSlot},
    {PcKey::F4, KeyActionKind::LoadSlot},
    {PcKey::F6, KeyActionKind::SlotBefore},
    {PcKey::F7, KeyActionKind::SlotAfter},
};

// A result of 0 means no letter, which the Ctrl test in KeyTextWithoutCharacter relies on.
char LowerLetter(char letter) {
  if (letter >= 'A' && letter <= 'Z') return static_cast<char>(letter - 'A' + 'a');
  return letter >= 'a' && letter <= 'z' ? letter : 0;
}

}  // namespace

std::optional<std::string> KeyTextWithoutCharacter(PcKey key, char letter, KeyModifiers modifiers) {
  switch (key) {
    case PcKey::Enter:
    case PcKey::KeypadEnter: return kKeyEnter;
    case PcKey::Escape: return kKeyEscape;
    case PcKey::Backspace: return kKeyBackspace;
    case PcKey::Tab: return std::string{"\t"};
    case PcKey::Up: return kKeyUp;
    case PcKey::Down: return kKeyDown;
    case PcKey::Left: return kKeyLeft;
    case PcKey::Right: return kKeyRight;
    case PcKey::Home: return ScanKey(scan::Home);
    case PcKey::End: return ScanKey(scan::End);
    case PcKey::PageUp: return ScanKey(scan::PageUp);
    case PcKey::PageDown: return ScanKey(scan::PageDown);
    case PcKey::Insert: return ScanKey(scan::Insert);
    case PcKey::Delete: return ScanKey(scan::Delete);
    case PcKey::F11: return ScanKey(kScanF11);
    default: break;
  }
  if (key >= PcKey::F1 && key <= PcKey::F10) {
    // PcKey lists F1 to F10 in order and their scan codes run on likewise, so F3 gives scan::F1 +
    // 2. F11 does not continue that run and has its own case above.
    return ScanKey(scan::F1 + (static_cast<int>(key) - static_cast<int>(PcKey::F1)));
  }
  if (IsKeypadDigitOrPeriod(key) && !modifiers.numLock) {
    // Keypad5 gets no text here and goes on to the tests below.
    if (auto text = KeypadCursorKey(key)) return text;
  }
  // Ctrl+letter makes no text input. Alt is excluded because Ctrl+Alt is how
  // some systems report AltGr, whose characters do arrive as text.
  const char lower = LowerLetter(letter);
  // Ctrl+C gives 99 - 97 + 1 = 3, whichever case the layout reported.
  if (modifiers.ctrl && !modifiers.alt && lower != 0) return std::string(1, static_cast<char>(lower - 'a' + 1));
  return std::nullopt;
}

std::optional<KeyActionKind> WindowKeyAction(PcKey key, KeyModifiers modifiers) {
  // Enter without Alt matches nothing in this function and stays the game's key.
  if ((key == PcKey::Enter || key == PcKey::KeypadEnter) && modifiers.alt) return KeyActionKind::ToggleFullscreen;
  if (key == PcKey::F12) return KeyActionKind::Screenshot;
  for (const SlotKey& slot : kSlotKeys) {
    if (slot.key == key) return slot.action;
  }
  return std::nullopt;
}

std::optional<KeyActionKind> SlotKeyActionOfText(std::string_view keyText) {
  for (const SlotKey& slot : kSlotKeys) {
    // Empty modifiers are enough, as function keys give the same text whatever is held.
    if (KeyTextWithoutCharacter(slot.key, 0, {}) == keyText) return slot.action;
  }
  return std::nullopt;
}

std::vector<std::string> TypedKeyTexts(std::string_view utf8) {
  std::vector<std::string> keys;
  for (char ch : Utf8ToCp437(utf8)) keys.emplace_back(1, ch);
  return keys;
}
