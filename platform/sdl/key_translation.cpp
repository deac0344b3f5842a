/*
 * Turns SDL events, one at a time, into key actions. A key-down is tried first as a window key,
 * then as a key without a character; if neither fits, it yields nothing and only leaves its
 * scancode and repeat flag for the text input that follows. Events must therefore reach the same
 * translator in the order they arrived.
 */
#include "platform/sdl/key_translation.h"

namespace {

PcKey PcKeyFor(SDL_Scancode s) {
  switch (s) {
    case SDL_SCANCODE_RETURN: return PcKey::Enter;
    case SDL_SCANCODE_KP_ENTER: return PcKey::KeypadEnter;
    case SDL_SCANCODE_ESCAPE: return PcKey::Escape;
    case SDL_SCANCODE_BACKSPACE: return PcKey::Backspace;
    case SDL_SCANCODE_TAB: return PcKey::Tab;
    case SDL_SCANCODE_UP: return PcKey::Up;
    case SDL_SCANCODE_DOWN: return PcKey::Down;
    case SDL_SCANCODE_LEFT: return PcKey::Left;
    case SDL_SCANCODE_RIGHT: return PcKey::Right;
    case SDL_SCANCODE_HOME: return PcKey::Home;
    case SDL_SCANCODE_END: return PcKey::End;
    case SDL_SCANCODE_PAGEUP: return PcKey::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return PcKey::PageDown;
    case SDL_SCANCODE_INSERT: return PcKey::Insert;
    case SDL_SCANCODE_DELETE: return PcKey::Delete;
    case SDL_SCANCODE_F11: return PcKey::F11;
    case SDL_SCANCODE_F12: return PcKey::F12;
    case SDL_SCANCODE_KP_0: return PcKey::Keypad0;
    case SDL_SCANCODE_KP_PERIOD: return PcKey::KeypadPeriod;
    default: break;
  }
  // Counts on PcKey::F1 to F10 being consecutive, as SDL's are: F3 is two past F1. F11 and F12 are
  // matched by name above.
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F10) {
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + (s - SDL_SCANCODE_F1));
  }
  // SDL numbers the keypad's digits 1..9 in a row, then 0.
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9) {
    return static_cast<PcKey>(static_cast<int>(PcKey::Keypad1) + (s - SDL_SCANCODE_KP_1));
  }
  return PcKey::None;
}

// SDL's letter keycodes are the lowercase ASCII codes and follow the keyboard layout, unlike
// scancodes. Anything else gives 0.
char LetterFor(SDL_Keycode keycode) {
  return keycode >= SDLK_a && keycode <= SDLK_z ? static_cast<char>('a' + (keycode - SDLK_a)) : 0;
}

// Each KMOD mask tested here for Ctrl and Alt covers the left and the right key.
KeyModifiers ModifiersFor(Uint16 mod) {
  return {(mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

}  // namespace

std::optional<std::string> KeyTextWithoutCharacter(SDL_Scancode scancode, SDL_Keycode keycode,
                                                   Uint16 modifiers) {
  // The converted argument types select the shared overload, so this does not call itself.
  return KeyTextWithoutCharacter(PcKeyFor(scancode), LetterFor(keycode), ModifiersFor(modifiers));
}

std::vector<KeyAction> KeyTranslator::Translate(const SDL_Event& event) {
  std::vector<KeyAction> actions;
  switch (event.type) {
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      const bool repeat = event.key.repeat != 0;
      // Stored before either early exit, so a later text input never inherits an older key.
      pendingScancode_ = key.scancode;
      pendingRepeat_ = repeat;
      if (auto window = WindowKeyAction(PcKeyFor(key.scancode), ModifiersFor(key.mod))) {
        // A held window key acts once. Its repeats are dropped here, and the break keeps them from
        // becoming key text.
        if (!repeat) actions.push_back({*window, "", key.scancode, false});
        break;
      }
      if (auto text = KeyTextWithoutCharacter(key.scancode, key.sym, key.mod)) {
        actions.push_back({KeyActionKind::Press, std::move(*text), key.scancode, repeat});
      }
      break;
    }
    case SDL_KEYUP:
      // A release has no text; the scancode alone ties it to its press.
      actions.push_back({KeyActionKind::Release, "", event.key.keysym.scancode, false});
      break;
    case SDL_TEXTINPUT: {
      // One text event may hold several key texts; they all share the pending key.
      for (std::string& text : TypedKeyTexts(event.text.text)) {
        actions.push_back({KeyActionKind::Press, std::move(text), pendingScancode_, pendingRepeat_});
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
