// The frontend's keyboard and RetroPad as the game's keys. The keyboard
// comes as libretro's key events (a key code, the character it typed, the
// modifiers), named as every backend names its keys (key_texts.h); the
// RetroPad's buttons and left stick are the window's gamepad (pad_input.h),
// read once a frame as the state they are in.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/key_texts.h"
#include "platform/pad_input.h"

// The key that makes no character of its own for a libretro key code
// (RETROK_*); nothing for the others.
std::optional<PcKey> PcKeyOfRetroKey(unsigned keycode);

class RetroKeyboard {
 public:
  // One key event of the frontend. A key that goes down again while held is
  // its auto-repeat.
  void Event(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers,
             std::vector<KeyAction>& out);
  const std::set<unsigned>& held() const { return held_; }
  void SetHeld(std::set<unsigned> held) { held_ = std::move(held); }

 private:
  std::set<unsigned> held_;
};

// A RetroPad button (RETRO_DEVICE_ID_JOYPAD_*) and the window's control it is.
struct RetroPadButton {
  unsigned id;
  PadControl control;
};
const std::vector<RetroPadButton>& RetroPadButtons();

// What the frontend's remapping menu calls the RetroPad's button `control`:
// the keys it sends.
std::string PadControlDescription(PadControl control);

class RetroPad {
 public:
  // The pad as it is this frame: the buttons held (bit i: RETRO_DEVICE_ID_JOYPAD
  // id i) and the left stick (-32768..32767 each way, y down).
  void Frame(std::uint32_t buttons, int stickX, int stickY, std::int64_t nowMicros, std::vector<KeyAction>& out);
  // The pad's controls held down (bit i: PadControl i), for a save state.
  std::uint32_t HeldControls() const { return held_; }
  // Takes the controls as held, as they were when the state was saved; a
  // held direction's repeat starts from `nowMicros`.
  void SetHeldControls(std::uint32_t held, std::int64_t nowMicros);

 private:
  void Set(PadControl control, bool down, std::int64_t now, std::vector<KeyAction>& out);
  PadInput input_;
  std::uint32_t held_ = 0;
};
