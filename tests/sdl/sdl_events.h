// SDL events built by hand, as the window system would send them.
#pragma once

#include <SDL.h>

namespace sdltest {

// Fills in the fields shared by presses and releases. `state` follows from `type`: SDL_KEYDOWN
// gives SDL_PRESSED, and whatever else is passed gives SDL_RELEASED.
inline SDL_Event KeyEvent(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers,
                          bool repeat) {
  SDL_Event e{};
  e.type = type;
  e.key.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = keycode;
  e.key.keysym.mod = modifiers;
  return e;
}

inline SDL_Event KeyDown(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers = KMOD_NONE,
                         bool repeat = false) {
  return KeyEvent(SDL_KEYDOWN, scancode, keycode, modifiers, repeat);
}

// A release carries neither modifiers nor a repeat, even when the matching KeyDown had them.
inline SDL_Event KeyUp(SDL_Scancode scancode, SDL_Keycode keycode) {
  return KeyEvent(SDL_KEYUP, scancode, keycode, KMOD_NONE, false);
}

inline SDL_Event TextInput(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // Copies no more than the event's fixed array holds, terminator included; longer text is cut by
  // bytes, which can split a multi-byte character.
  SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
  return e;
}

// An event of no meaning to the window, to end a wait for the next event.
inline SDL_Event UserEvent() {
  SDL_Event e{};
  e.type = SDL_USEREVENT;
  return e;
}

// As an SDL timer's callback: pushes a UserEvent once.
inline Uint32 PushUserEvent(Uint32, void*) {
  SDL_Event e = UserEvent();
  SDL_PushEvent(&e);
  return 0;
}

}  // namespace sdltest
