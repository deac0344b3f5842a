/*
 * Turns game pad controls into the same press and release actions a keyboard gives, and checks the
 * timing of held directions. PadKeyText is tested as a plain lookup; PadInput keeps state between
 * calls, such as what is down, which direction repeats and whether the left shoulder is held.
 * Control and Axis append actions to the caller's vector, and Due appends a repeat once its time
 * has come. The tests clear that vector between steps so that each comparison sees new actions
 * only. Times are passed in as microseconds, so no test waits.
 */
#include "platform/pad_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keyboard.h"

namespace {

// Builds the expected action for comparison with what PadInput appended; the physical key carries
// both the pad number and the control.
KeyAction Press(const std::string& text, PadControl c, bool repeat = false, int pad = 0) {
  return {KeyActionKind::Press, text, PadPhysicalKey(pad, c), repeat};
}
KeyAction Release(PadControl c, int pad = 0) { return {KeyActionKind::Release, "", PadPhysicalKey(pad, c), false}; }

TEST(PadKeyText, EveryControlSendsItsKey) {
  struct Case {
    PadControl control;
    const char* plain;  // nullptr: none
    const char* layered;
  };
  const Case cases[] = {
      {PadControl::A, " ", "A"},          {PadControl::B, "\x1b", "B"},       {PadControl::X, "N", "C"},
      {PadControl::Y, "Y", "D"},          {PadControl::Start, "\r", "E"},     {PadControl::Back, "\x1b", "F"},
      {PadControl::RightShoulder, "1", "1"}, {PadControl::RightTrigger, "2", "2"}, {PadControl::LeftTrigger, "3", "3"},
      {PadControl::LeftShoulder, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.control));
    // The null check comes first because building a std::string from a null pointer is undefined;
    // null stands for an empty optional.
    EXPECT_EQ(PadKeyText(c.control, false), c.plain ? std::optional<std::string>(c.plain) : std::nullopt);
    EXPECT_EQ(PadKeyText(c.control, true), c.layered ? std::optional<std::string>(c.layered) : std::nullopt);
  }
  EXPECT_EQ(PadKeyText(PadControl::DpadUp, true), kKeyUp);
  EXPECT_EQ(PadKeyText(PadControl::StickLeft, false), kKeyLeft);
  // The directional pad and the stick send the same text for up but count as different physical
  // keys, so a release names the one that was let go. The same button on two pads is told apart
  // likewise.
  EXPECT_NE(PadPhysicalKey(0, PadControl::DpadUp), PadPhysicalKey(0, PadControl::StickUp));
  EXPECT_NE(PadPhysicalKey(0, PadControl::A), PadPhysicalKey(1, PadControl::A));
  EXPECT_GT(PadPhysicalKey(0, PadControl::DpadUp), 512) << "above every keyboard scan code";
}

TEST(PadInput, AHeldDirectionRepeatsAfterTheDelayAtTheRateUntilLetGo) {
  PadInput pads(PadRepeatTiming{500, 25});  // 40 ms apart
  std::vector<KeyAction> out;
  pads.Control(0, PadControl::DpadRight, true, 1'000'000, out);
  EXPECT_EQ(out, std::vector{Press(kKeyRight, PadControl::DpadRight)});
  // The delay is in milliseconds and the clock in microseconds: 1,000,000 plus 500 ms is
  // 1,500,000.
  EXPECT_EQ(pads.NextDue(), 1'500'000);

  struct Step {
    std::int64_t now;
    int repeats;
  };
  // Due at 1.5 s, 1.54 s, 1.58 s, ...; a late call gives one, not the missed ones.
  const Step steps[] = {{1'499'999, 0}, {1'500'000, 1}, {1'510'000, 0}, {1'540'000, 1}, {2'000'000, 1}, {2'010'000, 0}};
  for (const Step& s : steps) {
    out.clear();
    pads.Due(s.now, out);
    EXPECT_EQ(out.size(), static_cast<std::size_t>(s.repeats)) << s.now;
    if (s.repeats) {
      EXPECT_EQ(out[0], Press(kKeyRight, PadControl::DpadRight, true));
    }
  }
  // The late call at 2.0 s does not shift the rhythm: repeats stay on the 40 ms grid from 1.5 s,
  // so the next is 1.5 s + 13 * 40 ms = 2.02 s, not 2.04 s.
  EXPECT_EQ(pads.NextDue(), 2'020'000);

  out.clear();
  pads.Control(0, PadControl::DpadRight, false, 2'015'000, out);
  EXPECT_EQ(out, std::vector{Release(PadControl::DpadRight)});
  out.clear();
  pads.Due(9'000'000, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(pads.NextDue(), std::nullopt);
}

TEST(PadInput, OnlyTheDirectionPressedLastRepeatsAndButtonsNever) {
  PadInput pads(PadRepeatTiming{100, 10});
  std::vector<KeyAction> out;
  pads.Control(0, PadControl::DpadUp, true, 0, out);
  pads.Control(0, PadControl::DpadLeft, true, 50'000, out);
  pads.Control(0, PadControl::A, true, 60'000, out);
  out.clear();
  // Left went down at 50,000, so its first repeat is due 100 ms later, at 150,000. Up would have
  // been due at 100,000 but lost its turn to left, and pressing A at 60,000 disturbs nothing.
  pads.Due(150'000, out);
  EXPECT_EQ(out, std::vector{Press(kKeyLeft, PadControl::DpadLeft, true)});
  // Letting go of it stops the repeat; the other direction, still held, does
  // not take over, as on a keyboard.
  out.clear();
  pads.Control(0, PadControl::DpadLeft, false, 160'000, out);
  pads.Due(1'000'000, out);
  EXPECT_EQ(out, std::vector{Release(PadControl::DpadLeft)});
  // A button reported down twice sends one press.
  out.clear();
  // A has been down since 60,000, so this report is no change.
  pads.Control(0, PadControl::A, true, 1'000'000, out);
  EXPECT_TRUE(out.empty());
}

TEST(PadInput, TheStickActsAsFourDirectionsWithALatch) {
  PadInput pads;
  std::vector<KeyAction> out;
  struct Step {
    PadAxis axis;
    int value;
    std::vector<KeyAction> events;
  };
  // The steps run in order on one PadInput, and each starts from the state the last one left.
  // 12000 keeps a direction that is already held, while 5000 lets go. A swing from -30000 straight
  // to 30000 must release left before it presses right. Negative Y is up.
  const Step steps[] = {
      {PadAxis::LeftX, 20000, {Press(kKeyRight, PadControl::StickRight)}},
      {PadAxis::LeftX, 12000, {}},  // between the thresholds: still held
      {PadAxis::LeftX, 5000, {Release(PadControl::StickRight)}},
      {PadAxis::LeftX, -30000, {Press(kKeyLeft, PadControl::StickLeft)}},
      {PadAxis::LeftX, 30000, {Release(PadControl::StickLeft), Press(kKeyRight, PadControl::StickRight)}},
      {PadAxis::LeftY, -20000, {Press(kKeyUp, PadControl::StickUp)}},
      {PadAxis::LeftY, 20000, {Release(PadControl::StickUp), Press(kKeyDown, PadControl::StickDown)}},
      {PadAxis::RightTrigger, 32767, {Press("2", PadControl::RightTrigger)}},
      {PadAxis::RightTrigger, 0, {Release(PadControl::RightTrigger)}},
  };
  for (const Step& s : steps) {
    out.clear();
    pads.Axis(0, s.axis, s.value, 0, out);
    EXPECT_EQ(out, s.events) << static_cast<int>(s.axis) << " " << s.value;
  }
}

TEST(PadInput, UnpluggingLetsGoOfEverythingThePadHeld) {
  PadInput pads(PadRepeatTiming{100, 10});
  std::vector<KeyAction> out;
  pads.Control(3, PadControl::DpadDown, true, 0, out);
  pads.Control(3, PadControl::LeftShoulder, true, 0, out);
  pads.Control(4, PadControl::B, true, 0, out);
  out.clear();
  pads.Unplugged(3, out);
  // The left shoulder sent no text when pressed, yet it counts as held and gets a release. B on
  // pad 4 stays down, so no release for it may appear.
  EXPECT_EQ(out, (std::vector{Release(PadControl::DpadDown, 3), Release(PadControl::LeftShoulder, 3)}));
  out.clear();
  pads.Due(10'000'000, out);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(pads.NextDue(), std::nullopt);
}

TEST(PadInput, TheLeftShoulderTurnsTheButtonsIntoLetters) {
  PadInput pads;
  std::vector<KeyAction> out;
  pads.Control(0, PadControl::LeftShoulder, true, 0, out);
  EXPECT_TRUE(out.empty()) << "the shoulder itself sends nothing";
  pads.Control(0, PadControl::X, true, 0, out);
  pads.Control(0, PadControl::X, false, 0, out);
  pads.Control(0, PadControl::LeftShoulder, false, 0, out);
  pads.Control(0, PadControl::X, true, 0, out);
  // The layer is chosen at the moment of the press: X gives "C" under the shoulder and "N" after
  // it is let go. Releases carry no text, so they need not know which layer was active.
  EXPECT_EQ(out, (std::vector{Press("C", PadControl::X), Release(PadControl::X), Release(PadControl::LeftShoulder),
                              Press("N", PadControl::X)}));
}

}  // namespace
