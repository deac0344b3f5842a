/*
 * Turns key events and pad states into KeyAction entries appended to the caller's list. A key
 * event first becomes a held or released key, then a key text, looked up from the key itself
 * before the typed character is tried. A pad frame is compared with the controls held so far, and
 * only the differences reach PadInput, which makes the actions. Both classes keep their held state
 * between calls, so each press and release has to pass through them in order.
 */
#include "platform/libretro/retro_input.h"

#include <libretro.h>

#include <utility>

#include "platform/keyboard.h"

std::optional<PcKey> PcKeyOfRetroKey(unsigned keycode) {
  switch (keycode) {
    case RETROK_RETURN: return PcKey::Enter;
    case RETROK_KP_ENTER: return PcKey::KeypadEnter;
    case RETROK_ESCAPE: return PcKey::Escape;
    case RETROK_BACKSPACE: return PcKey::Backspace;
    case RETROK_TAB: return PcKey::Tab;
    case RETROK_UP: return PcKey::Up;
    case RETROK_DOWN: return PcKey::Down;
    case RETROK_LEFT: return PcKey::Left;
    case RETROK_RIGHT: return PcKey::Right;
    case RETROK_HOME: return PcKey::Home;
    case RETROK_END: return PcKey::End;
    case RETROK_PAGEUP: return PcKey::PageUp;
    case RETROK_PAGEDOWN: return PcKey::PageDown;
    case RETROK_INSERT: return PcKey::Insert;
    case RETROK_DELETE: return PcKey::Delete;
    case RETROK_KP_PERIOD: return PcKey::KeypadPeriod;
    default: break;
  }
  // Relies on PcKey listing F1 to F12, and below Keypad0 to Keypad9, in the same unbroken order as
  // libretro does: RETROK_F3 is two past RETROK_F1, so it maps to two past PcKey::F1.
  if (keycode >= RETROK_F1 && keycode <= RETROK_F12) {
    return static_cast<PcKey>(static_cast<int>(PcKey::F1) + static_cast<int>(keycode - RETROK_F1));
  }
  if (keycode >= RETROK_KP0 && keycode <= RETROK_KP9) {
    return static_cast<PcKey>(static_cast<int>(PcKey::Keypad0) + static_cast<int>(keycode - RETROK_KP0));
  }
  return std::nullopt;
}

namespace {

// Encodes one code point in one to four bytes. For example 0xE9 takes the two-byte branch: 0xC0 |
// 3 and 0x80 | 0x29 give C3 A9. A value of 0x110000 or more matches no branch and gives an empty
// string.
std::string Utf8(std::uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x110000) {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

}  // namespace

void RetroKeyboard::Event(bool down, unsigned keycode, std::uint32_t character, std::uint16_t modifiers,
                          std::vector<KeyAction>& out) {
  const int physical = static_cast<int>(keycode);
  if (!down) {
    // A release counts only for a key recorded as held, so one whose press was not seen here adds
    // no action.
    if (held_.erase(keycode) > 0) out.push_back({KeyActionKind::Release, "", physical, false});
    return;
  }
  // insert fails when the key is already held, which marks the repeat. RETROK_UNKNOWN is kept out
  // of the set because different keys can share it, and the second would pass for a repeat of the
  // first.
  const bool repeat = keycode != RETROK_UNKNOWN && !held_.insert(keycode).second;
  const KeyModifiers held{(modifiers & RETROKMOD_CTRL) != 0, (modifiers & RETROKMOD_ALT) != 0,
                          (modifiers & RETROKMOD_NUMLOCK) != 0};
  // libretro's codes for a to z equal their ASCII values, so the code itself serves as the letter;
  // 0 stands for no letter.
  const char letter = keycode >= RETROK_a && keycode <= RETROK_z ? static_cast<char>(keycode) : 0;
  if (const std::optional<std::string> text =
          KeyTextWithoutCharacter(PcKeyOfRetroKey(keycode).value_or(PcKey::None), letter, held)) {
    out.push_back({KeyActionKind::Press, *text, physical, repeat});
    return;
  }
  if (character == 0) return;
  // One character may give several texts; they all carry the same physical key and repeat flag.
  for (std::string& text : TypedKeyTexts(Utf8(character))) {
    out.push_back({KeyActionKind::Press, std::move(text), physical, repeat});
  }
}

const std::vector<RetroPadButton>& RetroPadButtons() {
  // The RetroPad names its face buttons by their place on a SNES pad, the
  // window's controls by an Xbox pad's: the bottom button is B on the one and
  // A on the other.
  static const std::vector<RetroPadButton> kButtons = {
      {RETRO_DEVICE_ID_JOYPAD_UP, PadControl::DpadUp},
      {RETRO_DEVICE_ID_JOYPAD_DOWN, PadControl::DpadDown},
      {RETRO_DEVICE_ID_JOYPAD_LEFT, PadControl::DpadLeft},
      {RETRO_DEVICE_ID_JOYPAD_RIGHT, PadControl::DpadRight},
      {RETRO_DEVICE_ID_JOYPAD_B, PadControl::A},
      {RETRO_DEVICE_ID_JOYPAD_A, PadControl::B},
      {RETRO_DEVICE_ID_JOYPAD_Y, PadControl::X},
      {RETRO_DEVICE_ID_JOYPAD_X, PadControl::Y},
      {RETRO_DEVICE_ID_JOYPAD_SELECT, PadControl::Back},
      {RETRO_DEVICE_ID_JOYPAD_START, PadControl::Start},
      {RETRO_DEVICE_ID_JOYPAD_L, PadControl::LeftShoulder},
      {RETRO_DEVICE_ID_JOYPAD_R, PadControl::RightShoulder},
      {RETRO_DEVICE_ID_JOYPAD_L2, PadControl::LeftTrigger},
      {RETRO_DEVICE_ID_JOYPAD_R2, PadControl::RightTrigger},
  };
  return kButtons;
}

namespace {

std::string KeyLabel(const std::string& text) {
  if (text == " ") return "Space";
  if (text == kKeyEnter) return "Enter";
  if (text == kKeyEscape) return "Esc";
  if (text == kKeyUp) return "Up";
  if (text == kKeyDown) return "Down";
  if (text == kKeyLeft) return "Left";
  if (text == kKeyRight) return "Right";
  return text;
}

}  // namespace

std::string PadControlDescription(PadControl control) {
  if (control == PadControl::LeftShoulder) return "Letters (held)";
  const std::optional<std::string> plain = PadKeyText(control, false);
  const std::optional<std::string> layered = PadKeyText(control, true);
  std::string description = plain ? KeyLabel(*plain) : "";
  // The second label is added only when the layered text differs, so a button that sends the same
  // key both ways is named once.
  if (layered && layered != plain) description += " / " + KeyLabel(*layered);
  return description;
}

void RetroPad::Set(PadControl control, bool down, std::int64_t now, std::vector<KeyAction>& out) {
  const std::uint32_t bit = 1u << static_cast<unsigned>(control);
  // An unchanged control returns here, so a button held over many frames is passed on once. Past
  // this point the states differ, and the XOR below is enough to set or clear the bit.
  if (((held_ & bit) != 0) == down) return;
  held_ ^= bit;
  input_.Control(0, control, down, now, out);
}

void RetroPad::Frame(std::uint32_t buttons, int stickX, int stickY, std::int64_t nowMicros,
                     std::vector<KeyAction>& out) {
  for (const RetroPadButton& b : RetroPadButtons()) Set(b.control, (buttons >> b.id & 1u) != 0, nowMicros, out);
  // The stick through the window's rule of two thresholds, each way a control.
  auto side = [&](PadControl control, int push) {
    // A push between the two thresholds makes neither call and leaves the control as it was, so a
    // stick resting near one threshold doesn't flicker between pressed and released.
    if (push > kAxisPressed) Set(control, true, nowMicros, out);
    if (push < kAxisReleased) Set(control, false, nowMicros, out);
  };
  // Each axis feeds two opposite controls, one with the sign turned. A stickX of -32768 becomes a
  // push of 32768, which fits because the values are int, not 16-bit.
  side(PadControl::StickLeft, -stickX);
  side(PadControl::StickRight, stickX);
  side(PadControl::StickUp, -stickY);
  side(PadControl::StickDown, stickY);
  // Called after the changes and also in frames without one, since what falls due depends on the
  // time and not on a new press.
  input_.Due(nowMicros, out);
}

void RetroPad::SetHeldControls(std::uint32_t held, std::int64_t nowMicros) {
  // Both resets come before the loop: with old bits left in held_, Set would take those controls
  // as unchanged and the new PadInput would not hear of them. The actions made here go into a list
  // that is dropped, so restoring a state sends no presses to the game.
  input_ = PadInput();
  held_ = 0;
  std::vector<KeyAction> pressedAlready;
  for (unsigned c = 0; c < static_cast<unsigned>(PadControl::Count); ++c) {
    if ((held >> c & 1u) != 0) Set(static_cast<PadControl>(c), true, nowMicros, pressedAlready);
  }
}
