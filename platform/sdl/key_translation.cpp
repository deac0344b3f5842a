#include "platform/sdl/key_translation.h"

#include "platform/charset/charset.h"
#include "platform/keyboard.h"

namespace {

std::string ScanKey(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Scan code of F11 on the extended keyboard (F12 is taken by screenshots).
constexpr int kScanF11 = 0x85;

bool IsEnter(SDL_Scancode s) { return s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER; }

// The keypad's second meaning while NumLock is off, as on the PC keypad.
std::optional<std::string> KeypadCursorKey(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_KP_8: return ScanKey(scan::Up);
    case SDL_SCANCODE_KP_2: return ScanKey(scan::Down);
    case SDL_SCANCODE_KP_4: return ScanKey(scan::Left);
    case SDL_SCANCODE_KP_6: return ScanKey(scan::Right);
    case SDL_SCANCODE_KP_7: return ScanKey(scan::Home);
    case SDL_SCANCODE_KP_1: return ScanKey(scan::End);
    case SDL_SCANCODE_KP_9: return ScanKey(scan::PageUp);
    case SDL_SCANCODE_KP_3: return ScanKey(scan::PageDown);
    case SDL_SCANCODE_KP_0: return ScanKey(scan::Insert);
    case SDL_SCANCODE_KP_PERIOD: return ScanKey(scan::Delete);
    default: return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> KeyTextWithoutCharacter(SDL_Scancode scancode, SDL_Keycode keycode,
                                                   Uint16 modifiers) {
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return kKeyEnter;
    case SDL_SCANCODE_ESCAPE: return kKeyEscape;
    case SDL_SCANCODE_BACKSPACE: return kKeyBackspace;
    case SDL_SCANCODE_TAB: return std::string{"\t"};
    case SDL_SCANCODE_UP: return kKeyUp;
    case SDL_SCANCODE_DOWN: return kKeyDown;
    case SDL_SCANCODE_LEFT: return kKeyLeft;
    case SDL_SCANCODE_RIGHT: return kKeyRight;
    case SDL_SCANCODE_HOME: return ScanKey(scan::Home);
    case SDL_SCANCODE_END: return ScanKey(scan::End);
    case SDL_SCANCODE_PAGEUP: return ScanKey(scan::PageUp);
    case SDL_SCANCODE_PAGEDOWN: return ScanKey(scan::PageDown);
    case SDL_SCANCODE_INSERT: return ScanKey(scan::Insert);
    case SDL_SCANCODE_DELETE: return ScanKey(scan::Delete);
    case SDL_SCANCODE_F11: return ScanKey(kScanF11);
    default: break;
  }
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
    return ScanKey(scan::F1 + (scancode - SDL_SCANCODE_F1));
  }
  if (!(modifiers & KMOD_NUM)) {
    if (auto key = KeypadCursorKey(scancode)) return key;
  }
  // Ctrl+letter makes no text input. Alt is excluded because Ctrl+Alt is how
  // some systems report AltGr, whose characters do arrive as text.
  if ((modifiers & KMOD_CTRL) && !(modifiers & KMOD_ALT) && keycode >= SDLK_a && keycode <= SDLK_z) {
    return std::string(1, static_cast<char>(keycode - SDLK_a + 1));
  }
  return std::nullopt;
}

std::vector<KeyAction> KeyTranslator::Translate(const SDL_Event& event) {
  std::vector<KeyAction> actions;
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      const bool repeat = event.key.repeat != 0;
      pendingScancode_ = key.scancode;
      pendingRepeat_ = repeat;
      if (IsEnter(key.scancode) && (key.mod & KMOD_ALT)) {
        // Holding the keys must not flip the window back and forth.
        if (!repeat) actions.push_back({KeyActionKind::ToggleFullscreen, "", key.scancode, false});
        break;
      }
      if (key.scancode == SDL_SCANCODE_F12) {
        if (!repeat) actions.push_back({KeyActionKind::Screenshot, "", key.scancode, false});
        break;
      }
      if (auto text = KeyTextWithoutCharacter(key.scancode, key.sym, key.mod)) {
        actions.push_back({KeyActionKind::Press, std::move(*text), key.scancode, repeat});
      }
      break;
    }
    case SDL_KEYUP:
      actions.push_back({KeyActionKind::Release, "", event.key.keysym.scancode, false});
      break;
    case SDL_TEXTINPUT: {
      // Each character becomes its own key; characters the PC set lacks are
      // dropped by the conversion.
      for (char ch : Utf8ToCp437(event.text.text)) {
        actions.push_back({KeyActionKind::Press, std::string(1, ch), pendingScancode_, pendingRepeat_});
      }
      // Text that follows without a new key-down (an input method, a paste)
      // has no key of its own.
      pendingScancode_ = 0;
      pendingRepeat_ = false;
      break;
    }
    default: break;
  }
  return actions;
}
