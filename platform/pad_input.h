// Gamepads as keys: which key each control sends, the left stick read as
// four directions, and the repeat of a held direction, which a pad does not
// send by itself. Plain C++ with its own names for the controls, so it is
// tested without SDL; the SDL backend feeds it the game controller events,
// the libretro backend the RetroPad's buttons each frame, and both act on
// the presses and releases it gives as on a keyboard's.
//
// A held direction repeats like a held key on a desktop: the first repeat
// after the delay, then at the rate, only the direction pressed last, and
// none once it is let go or its pad is unplugged. Repeats go to the keyboard
// service as auto-repeats of the control, so the type-ahead buffer's rule
// holds for them as for keys: at most one waiting, dropped on release.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/key_texts.h"
#include "platform/pad_repeat.h"

enum class PadControl : std::uint8_t {
  DpadUp, DpadDown, DpadLeft, DpadRight,
  StickUp, StickDown, StickLeft, StickRight,
  A, B, X, Y, Back, Start, LeftShoulder, RightShoulder,
  LeftTrigger, RightTrigger,
  Count,
};

enum class PadAxis : std::uint8_t { LeftX, LeftY, LeftTrigger, RightTrigger };

// An axis counts as pushed beyond this share of its range (of 32767) and as
// let go again below the lower one, so a stick resting near the edge does
// not flicker between the two.
inline constexpr int kAxisPressed = 16384;
inline constexpr int kAxisReleased = 8192;

// The physical key a pad's control stands for, apart from every keyboard
// scan code: one per control of each pad.
int PadPhysicalKey(int pad, PadControl control);

// The key a control sends; `layer` when the left shoulder is held. Nothing
// for a control that sends none (the left shoulder itself).
std::optional<std::string> PadKeyText(PadControl control, bool layer);

class PadInput {
 public:
  explicit PadInput(PadRepeatTiming timing = {}) { SetTiming(timing); }
  void SetTiming(PadRepeatTiming timing);

  // A button (or a d-pad direction) of pad `pad` went down or up.
  void Control(int pad, PadControl control, bool down, std::int64_t nowMicros, std::vector<KeyAction>& out);
  // An axis moved to `value` (-32768..32767; the triggers 0..32767).
  void Axis(int pad, PadAxis axis, int value, std::int64_t nowMicros, std::vector<KeyAction>& out);
  // The pad is gone: everything it held is let go.
  void Unplugged(int pad, std::vector<KeyAction>& out);
  // The repeat that is due by now, if any.
  void Due(std::int64_t nowMicros, std::vector<KeyAction>& out);
  // When the next repeat is due; nothing while no direction is held.
  std::optional<std::int64_t> NextDue() const;

 private:
  struct Held {
    int pad = 0;
    PadControl control = PadControl::Count;
    std::string text;
  };
  void Down(int pad, PadControl control, std::int64_t now, std::vector<KeyAction>& out);
  void Up(int pad, PadControl control, std::vector<KeyAction>& out);
  bool IsHeld(int pad, PadControl control) const;
  bool LayerHeld(int pad) const;

  std::int64_t delayMicros_ = 0;
  std::int64_t intervalMicros_ = 0;
  std::vector<Held> held_;
  // The direction that repeats: the one pressed last, while it is held.
  std::optional<Held> repeating_;
  std::int64_t nextRepeat_ = 0;
};
