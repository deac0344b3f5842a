// Gamepads through SDL's game controller API, on a virtual joystick under
// the dummy video driver: plugged in after the window opened, read as keys,
// a held direction repeating with the keyboard's rule, nothing after unplugging.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"
#include "tests/sdl/sdl_events.h"

namespace {

class GamepadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver's window never has the focus; a pad's events only
    // reach a program in the foreground otherwise.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    SdlOptions options;
    options.padRepeat = {100, 20};  // a quick repeat keeps the test short
    std::string error;
    backend = SdlBackend::Create(error, options);
    ASSERT_NE(backend, nullptr) << error;
    m = std::make_unique<Machine>(*backend);
    Plug();
  }
  void TearDown() override {
    if (joystick != nullptr) Unplug();
  }

  void Plug() {
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(device)) << "a virtual pad has the standard layout";
    joystick = SDL_JoystickOpen(device);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
    backend->PumpInput(*m);
  }
  void Unplug() {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    backend->PumpInput(*m);
  }

  void Button(SDL_GameControllerButton button, bool down) {
    ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0), 0) << SDL_GetError();
    backend->PumpInput(*m);
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) {
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(joystick, axis, value), 0) << SDL_GetError();
    backend->PumpInput(*m);
  }
  // Lets real time pass in the backend's own wait, as the game would.
  void Wait(int millis) { backend->WaitUntil(*m, backend->NowMicros() + millis * 1000LL); }

  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const QueuedKey& k : m->keyboard.buffer) keys.push_back(k.text);
    m->keyboard.buffer.clear();
    return keys;
  }

  std::unique_ptr<SdlBackend> backend;
  std::unique_ptr<Machine> m;
  int device = -1;
  SDL_Joystick* joystick = nullptr;
};

TEST_F(GamepadTest, ButtonsAreTheirKeys) {
  const std::pair<SDL_GameControllerButton, std::string> presses[] = {
      {SDL_CONTROLLER_BUTTON_A, " "},   {SDL_CONTROLLER_BUTTON_B, kKeyEscape},
      {SDL_CONTROLLER_BUTTON_Y, "Y"},   {SDL_CONTROLLER_BUTTON_X, "N"},
      {SDL_CONTROLLER_BUTTON_START, kKeyEnter}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "1"},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, kKeyUp},
  };
  for (const auto& [button, key] : presses) {
    Button(button, true);
    Button(button, false);
    EXPECT_EQ(Keys(), std::vector{key}) << button;
  }
  Button(SDL_CONTROLLER_BUTTON_LEFTSHOULDER, true);
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Keys(), std::vector<std::string>{"A"});
  Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
  Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  EXPECT_EQ(Keys(), (std::vector<std::string>{kKeyLeft, "3"}));
}

TEST_F(GamepadTest, AHeldDirectionKeepsOneRepeatWaitingUntilLetGoOrUnplugged) {
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  ASSERT_EQ(m->keyboard.buffer.size(), 1u);
  // Nobody reads the keys: however long it is held, one repeat waits.
  Wait(400);
  ASSERT_EQ(m->keyboard.buffer.size(), 2u);
  EXPECT_TRUE(m->keyboard.buffer[1].isRepeat);
  EXPECT_EQ(m->keyboard.buffer[1].text, kKeyRight);
  // A reader that takes the keys gets repeats at about the rate.
  m->keyboard.buffer.clear();
  int repeats = 0;
  for (int i = 0; i < 10; ++i) {
    Wait(50);
    repeats += static_cast<int>(m->keyboard.buffer.size());
    m->keyboard.buffer.clear();
  }
  EXPECT_GE(repeats, 5);
  EXPECT_LE(repeats, 11);
  // Let go: the waiting repeat is dropped, the press before it stays.
  Wait(60);
  Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_TRUE(m->keyboard.buffer.empty());
  Wait(300);
  EXPECT_TRUE(m->keyboard.buffer.empty());

  // Unplugged while the stick is held: the same.
  Axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
  Wait(150);
  EXPECT_EQ(Keys(), (std::vector<std::string>{kKeyDown, kKeyDown}));
  Wait(60);
  Unplug();
  EXPECT_TRUE(m->keyboard.buffer.empty());
  Wait(300);
  EXPECT_TRUE(m->keyboard.buffer.empty());

  // Plugged in again, it plays again.
  Plug();
  Button(SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Keys(), std::vector<std::string>{" "});
}

TEST_F(GamepadTest, AHeldDirectionWakesAnIdleThatWaitsForEvents) {
  backend->WaitUntil(*m, backend->NowMicros() + 50'000);
  backend->Idle(*m);  // the screen is shown and settled: polls now sleep until an event
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  EXPECT_EQ(Keys(), std::vector<std::string>{kKeyDown});
  // Should the repeat (due 0.1 s after the press) not wake the idle, this
  // event would, much later.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_TIMER), 0) << SDL_GetError();
  constexpr Uint32 kFallbackMillis = 5000;
  const auto before = std::chrono::steady_clock::now();
  const SDL_TimerID fallback = SDL_AddTimer(kFallbackMillis, sdltest::PushUserEvent, nullptr);
  ASSERT_NE(fallback, 0) << SDL_GetError();
  while (m->keyboard.buffer.empty() && std::chrono::steady_clock::now() - before < std::chrono::seconds(10)) {
    backend->Idle(*m);
  }
  const auto waited = std::chrono::steady_clock::now() - before;
  SDL_RemoveTimer(fallback);
  EXPECT_EQ(Keys(), std::vector<std::string>{kKeyDown});
  EXPECT_LT(waited, std::chrono::milliseconds(kFallbackMillis / 2)) << "the repeat did not wake the idle";
  Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
}

}  // namespace
