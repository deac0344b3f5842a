#include "platform/sdl/sdl_backend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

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
#include "tests/sdl/temp_folder.h"

namespace {

std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// A backend on SDL's window-less drivers, and a machine it serves.
class SdlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend = SdlBackend::Create(error);
    ASSERT_NE(backend, nullptr) << error;
    m = std::make_unique<Machine>(*backend);
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void Push(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) Push(e);
  }

  std::vector<std::string> Keys() const {
    std::vector<std::string> keys;
    for (const QueuedKey& k : m->keyboard.buffer) keys.push_back(k.text);
    return keys;
  }

  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Machine> m;
};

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
  const std::vector<std::string> expected = {Scan(72), "a", "\r", "\x1b", "\b", "\x86", Scan(59)};
  EXPECT_EQ(Keys(), expected);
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
    m->keyboard.buffer.clear();
    for (const SDL_Event& e : key.press) Push(e);
    for (int i = 0; i < 6; ++i) {
      for (const SDL_Event& e : key.repeat) Push(e);
    }
    backend->PumpInput(*m);
    ASSERT_EQ(m->keyboard.buffer.size(), 2u);
    EXPECT_FALSE(m->keyboard.buffer[0].isRepeat);
    EXPECT_TRUE(m->keyboard.buffer[1].isRepeat);
    EXPECT_EQ(Keys(), (std::vector<std::string>{key.text, key.text}));

    Push(key.release);
    backend->PumpInput(*m);
    ASSERT_EQ(m->keyboard.buffer.size(), 1u);  // the press itself stays
    EXPECT_FALSE(m->keyboard.buffer[0].isRepeat);
  }
}

TEST_F(SdlBackendTest, AltEnterTogglesFullscreenWithoutAKey) {
  int width = 0, height = 0;
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 700, 500);
  ASSERT_FALSE(backend->IsFullscreen());

  Push(sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT));
  backend->PumpInput(*m);
  EXPECT_TRUE(backend->IsFullscreen());

  Push(sdltest::KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT));
  backend->PumpInput(*m);
  EXPECT_FALSE(backend->IsFullscreen());
  SDL_GetWindowSize(window, &width, &height);
  EXPECT_EQ(width, 700);
  EXPECT_EQ(height, 500);
  EXPECT_TRUE(m->keyboard.buffer.empty());
}

TEST_F(SdlBackendTest, F12SavesAScreenshotWithoutAKey) {
  sdltest::TempFolder folder;
  const std::filesystem::path pictures = folder.path() / "shots";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  PrintText(*m, "Marrowdeep");

  testing::internal::CaptureStderr();
  Push(sdltest::KeyDown(SDL_SCANCODE_F12, SDLK_F12));
  backend->PumpInput(*m);
  const std::string said = testing::internal::GetCapturedStderr();
  unsetenv("XDG_PICTURES_DIR");

  EXPECT_TRUE(m->keyboard.buffer.empty());
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(pictures)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string name = files[0].filename().string();
  EXPECT_TRUE(name.starts_with("marrowdeep-") && name.ends_with(".png")) << name;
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
  EXPECT_LT(backend->MidnightOffsetMillis(), 24LL * 60 * 60 * 1000);
}

TEST_F(SdlBackendTest, WaitUntilReturnsOnlyAtTheDeadline) {
  const std::int64_t deadline = backend->NowMicros() + 20'000;
  backend->WaitUntil(*m, deadline);
  EXPECT_GE(backend->NowMicros(), deadline);
  // A deadline in the past returns at once, keys and all.
  Push(sdltest::KeyDown(SDL_SCANCODE_DOWN, SDLK_DOWN));
  backend->WaitUntil(*m, 0);
  EXPECT_EQ(Keys(), std::vector<std::string>{Scan(80)});
}

TEST_F(SdlBackendTest, PresentsOnlyChangedPictures) {
  // Let the first picture through, then settle.
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  const std::int64_t settled = backend->presents();
  ASSERT_GE(settled, 1);

  for (int i = 0; i < 5; ++i) backend->Idle(*m);
  backend->Present(*m);
  EXPECT_EQ(backend->presents(), settled) << "nothing changed";

  ++m->screen.version;  // bumped, but nothing looks different
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  EXPECT_EQ(backend->presents(), settled);

  PrintText(*m, "A");
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  EXPECT_EQ(backend->presents(), settled + 1);
}

TEST_F(SdlBackendTest, ShowsTheScreenAtFourByThreeInBlackBars) {
  SDL_Window* window = SDL_GetWindowFromID(1);
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 800, 480);  // room for 640x480 and bars of 80
  SetScreenMode(*m, ModeGraphics256);
  SetPaletteEntry(*m, 4, 63, 0, 0);
  SetPaletteEntry(*m, 9, 0, 0, 63);
  FillBox(*m, 0, 0, 319, 199, 4);
  FillBox(*m, 0, 0, 0, 0, 9);  // the top left pixel
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);

  int width = 0, height = 0;
  const std::vector<std::uint32_t> out = backend->ReadOutput(width, height);
  ASSERT_EQ(width, 800);
  ASSERT_EQ(height, 480);
  ASSERT_EQ(out.size(), 800u * 480u);
  auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y) * width + x]; };
  EXPECT_EQ(at(79, 240), 0x000000u);
  EXPECT_EQ(at(720, 240), 0x000000u);
  EXPECT_EQ(at(400, 240), 0xFF0000u);
  EXPECT_EQ(at(719, 479), 0xFF0000u);
  // 640x480 is 2x across and 2.4x down: the corner pixel is two columns wide
  // and, apart from its blended edge, two rows high.
  EXPECT_EQ(at(80, 0), 0x0000FFu);
  EXPECT_EQ(at(81, 1), 0x0000FFu);
  EXPECT_EQ(at(82, 0), 0xFF0000u);
  EXPECT_EQ(at(80, 3), 0xFF0000u);
}

TEST_F(SdlBackendTest, BeepSoundsWithoutARealDeviceAndEnds) {
  backend->Beep();
  EXPECT_TRUE(backend->IsBeeping());
  backend->WaitUntil(*m, backend->NowMicros() + 600'000);
  EXPECT_FALSE(backend->IsBeeping());
}

}  // namespace
