/*
 * Drives SdlBackend through real SDL events and checks what reaches the machine's keyboard buffer,
 * the window and the clock. Input tests queue events first and then call the backend on the same
 * thread, so a blocking call finds its event waiting; where a sleep itself is tested, SDL's timer
 * supplies the event later. Picture tests change the screen, let the backend present it, and then
 * count presents or read the output pixels back. Closing the window surfaces as a thrown
 * ProgramEnd.
 */
#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "tests/sdl/sdl_events.h"
#include "tests/sdl/wait_for_present.h"
#include "tests/support/temp_folder.h"

namespace {

// Keys without a character are queued as two bytes, a zero and then the PC scan code, so Scan(72)
// is a zero byte followed by 'H'. The braces build the string from single characters; a literal
// passed as a C string would end at its leading zero.
std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// A backend on SDL's window-less drivers, and a machine it serves.
class SdlBackendTest : public ::testing::Test {
 protected:
  // The drivers must be chosen before Create, because SDL reads these variables when it starts. A
  // fatal failure here makes GoogleTest skip the test body, so tests use backend and m without
  // checking them.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend = SdlBackend::Create(error);
    ASSERT_NE(backend, nullptr) << error;
    m = std::make_unique<Machine>(*backend);
  }

  // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
  // number on error. The assertion leaves only this helper; the calling test carries on.
  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Push(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) Push(e);
  }

  // An empty poll with nothing to show sleeps until the next event: one
  // comes a moment later.
  void IdleUntilAnEvent() {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
    // The timer has to be running before Idle, which blocks this thread; the callback pushes its
    // event from SDL's own timer thread.
    const SDL_TimerID timer = SDL_AddTimer(20, sdltest::PushUserEvent, nullptr);
    ASSERT_NE(timer, 0) << SDL_GetError();
    backend->Idle(*m);
    // The callback returns 0, so a timer that fired is already finished. Removing it matters when
    // Idle returned early: a late event could otherwise cut the next sleep short.
    SDL_RemoveTimer(timer);
  }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const QueuedKey& k : m->keyboard.buffer) keys.push_back(k.text);
    return keys;
  }

  // Declared before m so that it is destroyed after it: the machine is built on a reference to
  // this backend.
  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Machine> m;
};

TEST(SdlBackendCreate, ReportsWhySdlCouldNotStart) {
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  std::string error;
  const std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
  // Put back before the checks, so that the bad driver name does not linger for later tests in
  // this process.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  EXPECT_EQ(backend, nullptr);
  EXPECT_NE(error.find("no-such-driver"), std::string::npos) << error;
}

TEST_F(SdlBackendTest, DeliversKeysAndCharactersInOrder) {
  Push({
      sdltest::KeyDown(SDL_SCANCODE_UP, SDLK_UP),
      sdltest::KeyDown(SDL_SCANCODE_A, SDLK_a),
      sdltest::TextInput("a"),
      sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN),
      sdltest::KeyDown(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
      sdltest::KeyDown(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE),
      sdltest::KeyDown(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET),
      sdltest::TextInput("\xC3\xA5"),  // å on a Nordic layout
      sdltest::KeyDown(SDL_SCANCODE_E, SDLK_e),
      sdltest::TextInput("\xE2\x82\xAC"),  // € has no code: dropped
      sdltest::KeyDown(SDL_SCANCODE_F1, SDLK_F1),
  });
  backend->PumpInput(*m);
  // Eleven events give seven keys. The key-downs of A, left bracket and E add nothing themselves;
  // their characters come from the text events. The two UTF-8 bytes of å become the single byte
  // 0x86, its place in code page 437.
  const std::vector<std::string> expected = {Scan(72), "a", "\r", "\x1b", "\b", "\x86", Scan(59)};
  EXPECT_EQ(Keys(), expected);
  // Index 5 is the å. Its text does not say which key was pressed, so the scancode must come from
  // the key-down before it.
  EXPECT_EQ(m->keyboard.buffer[5].physicalKey, SDL_SCANCODE_LEFTBRACKET);
}

TEST_F(SdlBackendTest, HeldKeysKeepOneRepeatWaitingUntilReleased) {
  struct HeldKey {
    const char* name;
    std::vector<SDL_Event> press;   // the first press
    std::vector<SDL_Event> repeat;  // what each auto-repeat sends
    SDL_Event release;
    std::string text;
  };
  const HeldKey keys[] = {
      {"arrow",
       {sdltest::KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT)},
       {sdltest::KeyDown(SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, true)},
       sdltest::KeyUp(SDL_SCANCODE_RIGHT, SDLK_RIGHT),
       Scan(77)},
      {"letter",
       {sdltest::KeyDown(SDL_SCANCODE_W, SDLK_w), sdltest::TextInput("w")},
       {sdltest::KeyDown(SDL_SCANCODE_W, SDLK_w, KMOD_NONE, true), sdltest::TextInput("w")},
       sdltest::KeyUp(SDL_SCANCODE_W, SDLK_w),
       "w"},
  };
  for (const HeldKey& key : keys) {
    SCOPED_TRACE(key.name);
    // The previous key's first press is still in the buffer at this point, and the size checks
    // below need an empty start.
    m->keyboard.buffer.clear();
    for (const SDL_Event& e : key.press) Push(e);
    for (int i = 0; i < 6; ++i) {
      for (const SDL_Event& e : key.repeat) Push(e);
    }
    // One press and six repeats arrive in a single pump with nothing read in between; of these
    // seven, the press and one repeat may stay.
    backend->PumpInput(*m);
    ASSERT_EQ(m->keyboard.buffer.size(), 2u);
    EXPECT_FALSE(m->keyboard.buffer[0].isRepeat);
    EXPECT_TRUE(m->keyboard.buffer[1].isRepeat);
    EXPECT_EQ(Keys(), (std::vector<std::string>{key.text, key.text}));

    // Letting go takes back the waiting repeat, so two entries become one and a held key does not
    // act again after its release.
    Push(key.release);
    backend->PumpInput(*m);
    ASSERT_EQ(m->keyboard.buffer.size(), 1u);  // the press itself stays
    EXPECT_FALSE(m->keyboard.buffer[0].isRepeat);
  }
}

TEST_F(SdlBackendTest, AltEnterTogglesFullscreenWithoutAKey) {
  int width = 0, height = 0;
  SDL_Window* window = backend->window();
  // An explicit size gives the way back from fullscreen something to restore, checked after the
  // second toggle.
  SDL_SetWindowSize(window, 700, 500);
  ASSERT_FALSE(backend->IsFullscreen());

  Push(sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  backend->PumpInput(*m);
  EXPECT_TRUE(backend->IsFullscreen());

  // The other Enter with the other Alt: both Enter keys and both Alt keys have to work as the
  // chord.
  Push(sdltest::KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT));
  backend->PumpInput(*m);
  EXPECT_FALSE(backend->IsFullscreen());
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 700);
  EXPECT_EQ(height, 500);
  EXPECT_TRUE(m->keyboard.buffer.empty());
}

TEST_F(SdlBackendTest, F12SavesAScreenshotWithoutAKey) {
  TempFolder folder;
  // Nothing in this test creates the subfolder. If saving did not make it, directory_iterator
  // below would throw.
  const std::filesystem::path pictures = folder.path() / "shots";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  PrintText(*m, "Marrowdeep");

  testing::internal::CaptureStderr();
  Push(sdltest::KeyDown(SDL_SCANCODE_F12, SDLK_F12));
  backend->PumpInput(*m);
  const std::string said = testing::internal::GetCapturedStderr();
  // Unset before the first assertion, since a fatal one would leave the test with the variable
  // still pointing into the temporary folder.
  unsetenv("XDG_PICTURES_DIR");

  EXPECT_TRUE(m->keyboard.buffer.empty());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_TRUE(name.starts_with("marrowdeep-") && name.ends_with(".png")) << name;
  // Compared whole, so any other output on stderr during the pump also fails the test.
  EXPECT_EQ(said, "Screenshot saved to " + files[0].string() + "\n");
  EXPECT_NE(backend->WindowTitle().find("Screenshot saved to " + files[0].string()), std::string::npos)
      << backend->WindowTitle();
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheProgramFromAnyWait) {
  struct Entry {
    const char* name;
    std::function<void()> call;
  };
  const Entry entries[] = {
      {"PumpInput", [&] { backend->PumpInput(*m); }},
      {"Idle", [&] { backend->Idle(*m); }},
      {"WaitUntil", [&] { backend->WaitUntil(*m, backend->NowMicros() + 60'000'000); }},
      {"WaitForAnyKey", [&] { backend->WaitForAnyKey(*m); }},
  };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // Four entry points with two events each make eight cases. SDL reports a quit request and the
  // closing of one window as different events, and either must end the program.
  for (const Entry& entry : entries) {
    for (const SDL_Event& event : {quit, close}) {
      SCOPED_TRACE(testing::Message() << entry.name << " " << (event.type == SDL_QUIT ? "quit" : "close"));
      // The previous throw left the rest of SDL's poll cycle queued; a real
      // run ends there, this test starts afresh.
      SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
      Push(event);
      try {
        entry.call();
        ADD_FAILURE() << "the program went on";
      } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(end.reason, EndReason::WindowClosed);
      }
    }
  }
}

TEST_F(SdlBackendTest, WaitForAnyKeyIgnoresTypeAheadAndWindowKeys) {
  KeyPressed(m->keyboard, "x", 0, false);  // typed before the program ended
  Push({
      sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
      sdltest::KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
      sdltest::KeyUp(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT),
      sdltest::KeyDown(SDL_SCANCODE_SPACE, SDLK_SPACE),
      sdltest::TextInput(" "),
  });
  // Three things must leave no key behind: the earlier "x", Alt+Enter, which still toggles
  // fullscreen, and Shift alone. Space ends the wait and is the one key left in the buffer.
  backend->WaitForAnyKey(*m);
  EXPECT_TRUE(backend->IsFullscreen());
  EXPECT_EQ(Keys(), std::vector<std::string>{" "});
}

TEST_F(SdlBackendTest, ClockStartsNearZeroAndNeverGoesBack) {
  const std::int64_t first = backend->NowMicros();
  EXPECT_GE(first, 0);
  EXPECT_LT(first, 60'000'000);  // a minute of slack for a loaded machine
  std::int64_t previous = first;
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = backend->NowMicros();
    ASSERT_GE(now, previous);
    previous = now;
  }
  EXPECT_GE(backend->MidnightOffsetMillis(), 0);
  // The offset is a time of day in milliseconds, from 0 up to but not including 86,400,000.
  EXPECT_LT(backend->MidnightOffsetMillis(), 24LL * 60 * 60 * 1000);
}

TEST_F(SdlBackendTest, WaitUntilReturnsOnlyAtTheDeadline) {
  const std::int64_t deadline = backend->NowMicros() + 20'000;
  backend->WaitUntil(*m, deadline);
  EXPECT_GE(backend->NowMicros(), deadline);
  // A deadline in the past returns at once, keys and all.
  Push(sdltest::KeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN));
  // The clock has already passed 20,000, so 0 lies in the past; input must be pumped even when
  // there is no time to wait.
  backend->WaitUntil(*m, 0);
  EXPECT_EQ(Keys(), std::vector<std::string>{Scan(80)});
}

TEST_F(SdlBackendTest, PresentsOnlyChangedPictures) {
  // Let the first picture through, then settle.
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  // Taken as the baseline, because the number of presents needed to settle is not fixed; the later
  // checks compare against it.
  const std::int64_t settled = backend->presents();
  ASSERT_GE(settled, 1);

  // Each round wakes for an event that changes nothing on the screen, so neither these polls nor
  // the direct Present may count as a new picture.
  for (int i = 0; i < 5; ++i) IdleUntilAnEvent();
  backend->Present(*m);
  EXPECT_EQ(backend->presents(), settled) << "nothing changed";

  ++m->screen.version;  // bumped, but nothing looks different
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  EXPECT_EQ(backend->presents(), settled);

  PrintText(*m, "A");
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  // Exactly one more: the wait shows the changed picture once and does not present it again in the
  // time that remains.
  EXPECT_EQ(backend->presents(), settled + 1);
}

TEST_F(SdlBackendTest, AnIdleWithNothingToShowSleepsUntilTheNextEvent) {
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  backend->Idle(*m);  // the first poll of this picture looks again after a refresh
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
  // An event comes 0.3 s later, long after the refresh a poll slept for
  // before; SDL's timer counts whole milliseconds, so the bound has slack.
  constexpr Uint32 kEventAfterMillis = 300;
  // 50 ms less than the timer's 300 ms, while a wake-up after one screen refresh would still fall
  // far short of it.
  constexpr std::int64_t kAtLeastMicros = 250'000;
  const auto before = std::chrono::steady_clock::now();
  const std::int64_t clockBefore = backend->NowMicros();
  const SDL_TimerID timer = SDL_AddTimer(kEventAfterMillis, sdltest::PushUserEvent, nullptr);
  ASSERT_NE(timer, 0) << SDL_GetError();
  backend->Idle(*m);
  const auto slept = std::chrono::steady_clock::now() - before;
  SDL_RemoveTimer(timer);
  EXPECT_GE(slept, std::chrono::microseconds(kAtLeastMicros)) << "woke before anything happened";
  // The sleep is measured on two clocks, because the backend's own clock must also have moved on
  // by the time Idle returns.
  EXPECT_GE(backend->NowMicros() - clockBefore, kAtLeastMicros) << "the clock is the real time again";
}

// What the window shows, read back after the backend presented.
class Output {
 public:
  explicit Output(SdlBackend& backend) { pixels_ = backend.ReadOutput(width_, height_); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Pixels are stored row by row as 0xRRGGBB. Only the index as a whole is range-checked: an x
  // outside the row reads a neighbouring row instead of throwing.
  std::uint32_t at(int x, int y) const { return pixels_.at(static_cast<std::size_t>(y) * width_ + x); }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

TEST_F(SdlBackendTest, LetterboxesEveryModeAtFourByThree) {
  struct Case {
    ScreenMode mode;
    int windowWidth, windowHeight;
    SDL_Rect area;  // where the picture must be
  };
  // At 800x480 a 4:3 picture is 480 * 4 / 3 = 640 wide, which leaves 160 columns, 80 on each side.
  // At 1000x700 it is 933 wide; the 67 spare columns split into 33 on the left and 34 on the
  // right.
  const Case cases[] = {
      {ModeGraphics256, 800, 480, {80, 0, 640, 480}},  // bars left and right
      {ModeGraphics256, 640, 720, {0, 120, 640, 480}},  // bars above and below
      {ModeGraphics16, 800, 480, {80, 0, 640, 480}},
      {ModeText80, 800, 480, {80, 0, 640, 480}},
      {ModeText80, 1000, 700, {33, 0, 933, 700}},  // not a whole multiple
  };
  SDL_Window* window = backend->window();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << " in " << c.windowWidth << "x" << c.windowHeight);
    SDL_SetWindowSize(window, c.windowWidth, c.windowHeight);
    SetScreenMode(*m, c.mode);
    SetPaletteEntry(*m, 0, 63, 0, 0);  // the empty screen shows red
    WaitForPresent(*backend, *m);

    const Output out(*backend);
    ASSERT_EQ(out.width(), c.windowWidth);
    ASSERT_EQ(out.height(), c.windowHeight);
    const SDL_Rect& a = c.area;
    const int midX = a.x + a.w / 2, midY = a.y + a.h / 2;
    // Palette components run from 0 to 63, and the full 63 must come out as 0xFF.
    EXPECT_EQ(out.at(midX, midY), 0xFF0000u);
    EXPECT_EQ(out.at(a.x, a.y), 0xFF0000u);
    EXPECT_EQ(out.at(a.x + a.w - 1, a.y + a.h - 1), 0xFF0000u);
    // Each case has bars on one axis at most. Without the guard, a.x - 1 would be -1 and read the
    // end of the row above.
    if (a.x > 0) {
      EXPECT_EQ(out.at(a.x - 1, midY), 0u);
      EXPECT_EQ(out.at(a.x + a.w, midY), 0u);
    }
    if (a.y > 0) {
      EXPECT_EQ(out.at(midX, a.y - 1), 0u);
      EXPECT_EQ(out.at(midX, a.y + a.h), 0u);
    }
  }
}

TEST_F(SdlBackendTest, KeepsPixelsSharpWhenTheScaleIsNotWhole) {
  SDL_Window* window = backend->window();
  SDL_SetWindowSize(window, 640, 480);  // 2x across, 2.4x down
  SetScreenMode(*m, ModeGraphics256);
  SetPaletteEntry(*m, 4, 63, 0, 0);
  SetPaletteEntry(*m, 9, 0, 0, 63);
  FillBox(*m, 0, 0, 319, 199, 4);
  // Drawn after the full-screen box, which would otherwise cover it.
  FillBox(*m, 0, 0, 0, 0, 9);  // the top left pixel
  WaitForPresent(*backend, *m);

  const Output out(*backend);
  // The corner pixel is exactly two columns wide and, apart from the one row
  // where the 0.4 of a row is blended, two rows high.
  EXPECT_EQ(out.at(0, 0), 0x0000FFu);
  EXPECT_EQ(out.at(1, 1), 0x0000FFu);
  EXPECT_EQ(out.at(2, 0), 0xFF0000u);
  EXPECT_EQ(out.at(2, 1), 0xFF0000u);
  EXPECT_EQ(out.at(0, 3), 0xFF0000u);
  // Output row 2 covers source rows 0.83 to 1.25, so about 0.4 of it is the blue pixel and the
  // rest is red. The test asks only that both colours are present, not for an exact mix.
  const std::uint32_t blended = out.at(0, 2);
  EXPECT_NE(blended & 0xFF, 0u) << std::hex << blended;
  EXPECT_NE(blended >> 16, 0u) << std::hex << blended;
}

TEST_F(SdlBackendTest, BeepSoundsWithoutARealDeviceAndEnds) {
  backend->Beep();
  EXPECT_TRUE(backend->IsBeeping());
  // The wait allows 600 ms for the sound to run out; the dummy audio driver must still play it to
  // its end for IsBeeping to turn false.
  backend->WaitUntil(*m, backend->NowMicros() + 600'000);
  EXPECT_FALSE(backend->IsBeeping());
}

}  // namespace
