#include "platform/pad_input.h"

#include <algorithm>

#include "platform/keyboard.h"

namespace {

// Keyboard scan codes stay below this; each pad gets a block of its own above.
constexpr int kPadPhysicalBase = 0x10000;
constexpr int kControlsPerPad = 32;
static_assert(static_cast<int>(PadControl::Count) <= kControlsPerPad);

bool IsDirection(PadControl c) { return c <= PadControl::StickRight; }

}  // namespace

int PadPhysicalKey(int pad, PadControl control) {
  return kPadPhysicalBase + pad * kControlsPerPad + static_cast<int>(control);
}

std::optional<std::string> PadKeyText(PadControl control, bool layer) {
  switch (control) {
    case PadControl::DpadUp: case PadControl::StickUp: return kKeyUp;
    case PadControl::DpadDown: case PadControl::StickDown: return kKeyDown;
    case PadControl::DpadLeft: case PadControl::StickLeft: return kKeyLeft;
    case PadControl::DpadRight: case PadControl::StickRight: return kKeyRight;
    // The face buttons answer, talk and leave; with the left shoulder held
    // they and Start and Back are the letters of the shop and the inventory.
    case PadControl::A: return layer ? "A" : " ";
    case PadControl::B: return layer ? "B" : kKeyEscape;
    case PadControl::X: return layer ? "C" : "N";
    case PadControl::Y: return layer ? "D" : "Y";
    case PadControl::Start: return layer ? "E" : kKeyEnter;
    case PadControl::Back: return layer ? "F" : kKeyEscape;
    // The battle's three choices: fight, run, use.
    case PadControl::RightShoulder: return "1";
    case PadControl::RightTrigger: return "2";
    case PadControl::LeftTrigger: return "3";
    case PadControl::LeftShoulder: case PadControl::Count: break;
  }
  return std::nullopt;
}

void PadInput::SetTiming(PadRepeatTiming timing) {
  delayMicros_ = std::int64_t{timing.delayMillis} * 1000;
  intervalMicros_ = 1'000'000 / std::max(timing.ratePerSecond, 1);
}

bool PadInput::IsHeld(int pad, PadControl control) const {
  return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.control == control; });
}

bool PadInput::LayerHeld(int pad) const { return IsHeld(pad, PadControl::LeftShoulder); }

void PadInput::Down(int pad, PadControl control, std::int64_t now, std::vector<KeyAction>& out) {
  if (IsHeld(pad, control)) return;  // a pad may report a held button twice
  const std::optional<std::string> text = PadKeyText(control, LayerHeld(pad));
  held_.push_back({pad, control, text.value_or("")});
  if (!text) return;
  out.push_back({KeyActionKind::Press, *text, PadPhysicalKey(pad, control), false});
  if (IsDirection(control)) {
    repeating_ = held_.back();
    nextRepeat_ = now + delayMicros_;
  }
}

void PadInput::Up(int pad, PadControl control, std::vector<KeyAction>& out) {
  const auto it = std::find_if(held_.begin(), held_.end(), [&](const Held& h) { return h.pad == pad && h.control == control; });
  if (it == held_.end()) return;
  held_.erase(it);
  if (repeating_ && repeating_->pad == pad && repeating_->control == control) repeating_.reset();
  out.push_back({KeyActionKind::Release, "", PadPhysicalKey(pad, control), false});
}

void PadInput::Control(int pad, PadControl control, bool down, std::int64_t nowMicros, std::vector<KeyAction>& out) {
  if (control >= PadControl::Count) return;
  if (down) {
    Down(pad, control, nowMicros, out);
  } else {
    Up(pad, control, out);
  }
}

void PadInput::Axis(int pad, PadAxis axis, int value, std::int64_t nowMicros, std::vector<KeyAction>& out) {
  // Each axis is two controls (the triggers one), pressed past kAxisPressed
  // and let go below kAxisReleased; between the two it stays as it was.
  auto side = [&](PadControl control, int push) {
    if (push > kAxisPressed) {
      Control(pad, control, true, nowMicros, out);
    } else if (push < kAxisReleased) {
      Control(pad, control, false, nowMicros, out);
    }
  };
  switch (axis) {
    case PadAxis::LeftX:
      side(PadControl::StickLeft, -value);
      side(PadControl::StickRight, value);
      break;
    case PadAxis::LeftY:  // SDL's y axis grows downwards
      side(PadControl::StickUp, -value);
      side(PadControl::StickDown, value);
      break;
    case PadAxis::LeftTrigger: side(PadControl::LeftTrigger, value); break;
    case PadAxis::RightTrigger: side(PadControl::RightTrigger, value); break;
  }
}

void PadInput::Unplugged(int pad, std::vector<KeyAction>& out) {
  std::vector<PadControl> controls;
  for (const Held& h : held_) {
    if (h.pad == pad) controls.push_back(h.control);
  }
  for (PadControl c : controls) Up(pad, c, out);
}

void PadInput::Due(std::int64_t nowMicros, std::vector<KeyAction>& out) {
  if (!repeating_ || nowMicros < nextRepeat_) return;
  out.push_back({KeyActionKind::Press, repeating_->text, PadPhysicalKey(repeating_->pad, repeating_->control), true});
  // One repeat however late the call: a repeat missed while the program was
  // busy is not made up for, as a keyboard's is not.
  while (nextRepeat_ <= nowMicros) nextRepeat_ += intervalMicros_;
}

std::optional<std::int64_t> PadInput::NextDue() const {
  if (!repeating_) return std::nullopt;
  return nextRepeat_;
}
