// The libretro backend's plain parts: the beep's samples, the frontend's key
// events and the RetroPad as the game's keys.
#include <gtest/gtest.h>
#include <libretro.h>

#include <numeric>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/libretro/beep_tone.h"
#include "platform/libretro/retro_input.h"

namespace {

// The beep starts at frame 10, so only the samples from there on are gathered and index 0 of `all`
// is the tone's first sample. Samples are interleaved left and right, hence the even size of each
// frame and the halving in every count.
TEST(BeepTone, ASquareToneOfItsLengthThenSilenceWithWholeFramesOfSamples) {
  const BeepTone tone = BeepFromFrame(10, kFrameMicros);
  std::vector<std::int16_t> all;
  std::vector<std::int16_t> frame;
  std::int64_t counted = 0;
  for (std::int64_t f = 0; f < 40; ++f) {
    FrameSamples(tone, f, kFrameMicros, frame);
    ASSERT_EQ(frame.size() % 2, 0u);
    counted += static_cast<std::int64_t>(frame.size() / 2);
    // `frame` is reused, so FrameSamples has to replace its contents; appending would make the sum
    // of sizes overshoot SamplesBefore.
    if (f >= 10) all.insert(all.end(), frame.begin(), frame.end());
  }
  // No sample lost or doubled across frames.
  EXPECT_EQ(counted, SamplesBefore(40, kFrameMicros));
  // Left and right alike; the tone lasts kBeepToneMillis, then silence.
  const std::size_t toneSamples = kSoundSampleRate * kBeepToneMillis / 1000;
  // Without samples beyond the tone the silence branch below would never run, and the test would
  // pass without checking it.
  ASSERT_GT(all.size() / 2, toneSamples);
  int flips = 0;
  for (std::size_t i = 0; i < all.size() / 2; ++i) {
    ASSERT_EQ(all[2 * i], all[2 * i + 1]);
    if (i < toneSamples) {
      ASSERT_NE(all[2 * i], 0) << i;
      // 2 * i - 2 is the left sample before this one. With 800 Hz over 250 ms the formula gives
      // 400 half periods, which have 399 changes between them; the tolerance of 1 covers that.
      if (i > 0 && all[2 * i] != all[2 * i - 2]) ++flips;
    } else {
      ASSERT_EQ(all[2 * i], 0) << i;
    }
  }
  // Two flips a period: 800 Hz for a quarter second.
  EXPECT_NEAR(flips, 2 * kBeepToneHertz * kBeepToneMillis / 1000, 1);
}

// Each row is one key going down and the texts it must give. The two keypad rows differ only in
// the NumLock bit, so the modifier decides and not the character. Ctrl and c give 3, as 'c' is
// 0x63 and its low five bits are 3. An empty list means no action at all.
TEST(RetroKeyboard, KeyEventsAsTheGamesKeys) {
  struct Case {
    const char* what;
    unsigned keycode;
    std::uint32_t character;
    std::uint16_t modifiers;
    std::vector<std::string> texts;
  };
  const std::vector<Case> cases = {
      {"Enter", RETROK_RETURN, '\r', 0, {kKeyEnter}},
      {"Escape", RETROK_ESCAPE, 27, 0, {kKeyEscape}},
      {"an arrow", RETROK_UP, 0, 0, {kKeyUp}},
      {"a letter", RETROK_a, 'a', 0, {"a"}},
      {"a capital", RETROK_a, 'A', RETROKMOD_SHIFT, {"A"}},
      {"Ctrl and a letter", RETROK_c, 'c', RETROKMOD_CTRL, {"\x03"}},
      {"the keypad without NumLock", RETROK_KP8, '8', 0, {kKeyUp}},
      {"the keypad with NumLock", RETROK_KP8, '8', RETROKMOD_NUMLOCK, {"8"}},
      {"a character of code page 437", RETROK_UNKNOWN, 0xE9, 0, {"\x82"}},
      {"a character outside it", RETROK_UNKNOWN, 0x4E2D, 0, {}},
      {"a key of no character", RETROK_LSHIFT, 0, 0, {}},
  };
  for (const Case& c : cases) {
    // A new keyboard for each row: no row sends a release, so with a shared one the second
    // RETROK_a would count as a key still held.
    RetroKeyboard keyboard;
    std::vector<KeyAction> actions;
    keyboard.Event(true, c.keycode, c.character, c.modifiers, actions);
    std::vector<std::string> texts;
    for (const KeyAction& a : actions) {
      EXPECT_EQ(a.kind, KeyActionKind::Press) << c.what;
      texts.push_back(a.text);
    }
    EXPECT_EQ(texts, c.texts) << c.what;
  }
}

// Four events give three actions: a second down without an up between is marked as a repeat by the
// last field, and the second up adds nothing. A release carries the keycode but no text.
TEST(RetroKeyboard, AKeyHeldRepeatsAndItsReleaseIsTold) {
  RetroKeyboard keyboard;
  std::vector<KeyAction> actions;
  keyboard.Event(true, RETROK_LEFT, 0, 0, actions);
  keyboard.Event(true, RETROK_LEFT, 0, 0, actions);
  keyboard.Event(false, RETROK_LEFT, 0, 0, actions);
  keyboard.Event(false, RETROK_LEFT, 0, 0, actions);  // up again: nothing held
  const int key = static_cast<int>(RETROK_LEFT);
  EXPECT_EQ(actions, (std::vector<KeyAction>{{KeyActionKind::Press, kKeyLeft, key, false},
                                             {KeyActionKind::Press, kKeyLeft, key, true},
                                             {KeyActionKind::Release, "", key, false}}));
}

std::uint32_t Button(unsigned id) { return 1u << id; }

// The third argument of Frame is the stick's vertical axis, negative for up, and the fourth the
// time in microseconds. Frame only appends to `actions`.
TEST(RetroPad, ButtonsAreTheWindowsGamepadAndAHeldDirectionRepeats) {
  RetroPad pad;
  std::vector<KeyAction> actions;
  // Empties `actions` after reading, so each expectation sees just what came since the one before.
  auto texts = [&] {
    std::vector<std::string> out;
    for (const KeyAction& a : actions) out.push_back(a.kind == KeyActionKind::Press ? a.text : "release");
    actions.clear();
    return out;
  };
  pad.Frame(Button(RETRO_DEVICE_ID_JOYPAD_B), 0, 0, 0, actions);
  pad.Frame(Button(RETRO_DEVICE_ID_JOYPAD_B), 0, 0, 1'000'000, actions);  // held: no repeat
  pad.Frame(0, 0, 0, 1'000'000, actions);
  EXPECT_EQ(texts(), (std::vector<std::string>{" ", "release"}));
  // With the left shoulder held the face buttons are letters.
  pad.Frame(Button(RETRO_DEVICE_ID_JOYPAD_L), 0, 0, 0, actions);
  // The shoulder going down sends no key, so "B" is the one press; letting both go in a single
  // frame still gives two releases.
  pad.Frame(Button(RETRO_DEVICE_ID_JOYPAD_L) | Button(RETRO_DEVICE_ID_JOYPAD_A), 0, 0, 0, actions);
  pad.Frame(0, 0, 0, 0, actions);
  EXPECT_EQ(texts(), (std::vector<std::string>{"B", "release", "release"}));
  // A direction held on the stick: a press, the first repeat after the
  // window's delay, then at its rate; none after it is let go.
  pad.Frame(0, 0, -30000, 0, actions);
  // One millisecond short of the delay of 500,000, so the press at 0 is still alone.
  pad.Frame(0, 0, -30000, 499'000, actions);
  EXPECT_EQ(texts(), (std::vector<std::string>{kKeyUp}));
  pad.Frame(0, 0, -30000, 500'000, actions);
  pad.Frame(0, 0, -12000, 540'000, actions);  // between the thresholds: still held
  // One repeat at 500,000 and one at 540,000. The second also shows that -12000, too weak to be at
  // full tilt, keeps the direction going.
  EXPECT_EQ(texts(), (std::vector<std::string>{kKeyUp, kKeyUp}));
  pad.Frame(0, 0, 0, 600'000, actions);
  pad.Frame(0, 0, 0, 700'000, actions);
  EXPECT_EQ(texts(), (std::vector<std::string>{"release"}));
}

// Held controls carried over to a new pad must not look newly pressed: Start still down gives
// nothing, while letting it go gives the release the game waits for.
TEST(RetroPad, HeldControlsComeBackWithoutAPress) {
  RetroPad pad;
  std::vector<KeyAction> actions;
  pad.Frame(Button(RETRO_DEVICE_ID_JOYPAD_START), 0, 0, 0, actions);
  RetroPad restored;
  restored.SetHeldControls(pad.HeldControls(), 0);
  // Drops the first pad's own press, so the check for emptiness concerns the restored pad alone.
  actions.clear();
  restored.Frame(Button(RETRO_DEVICE_ID_JOYPAD_START), 0, 0, 14285, actions);
  EXPECT_TRUE(actions.empty());
  restored.Frame(0, 0, 0, 28570, actions);
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].kind, KeyActionKind::Release);
}

// PadControl names differ from libretro's: Space belongs to PadControl::A here, while the test
// above gets it from the RetroPad's B. After the slash stands the letter sent with the left
// shoulder held.
TEST(RetroPad, EveryButtonIsDescribedByTheKeysItSends) {
  EXPECT_EQ(PadControlDescription(PadControl::A), "Space / A");
  EXPECT_EQ(PadControlDescription(PadControl::Start), "Enter / E");
  EXPECT_EQ(PadControlDescription(PadControl::DpadUp), "Up");
  EXPECT_EQ(PadControlDescription(PadControl::RightShoulder), "1");
  for (const RetroPadButton& b : RetroPadButtons()) EXPECT_FALSE(PadControlDescription(b.control).empty());
}

}  // namespace
