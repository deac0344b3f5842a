// Loops that the old hardware paced by its slowness are paced by their music
// commands: the death curtain's tempo commands and the inn's circles must take
// as long in the window as on the headless clock, a frame per drawing step,
// not a frame per command.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "game/game.h"
#include "platform/sdl/sdl_backend.h"
#include "testing/fixture_content.h"
#include "tests/sdl/sdl_events.h"
#include "tests/support/paced_effects.h"
#include "tests/support/temp_folder.h"

namespace {

// How long the effect takes on the headless clock, and in an SDL window
// (dummy driver) with the same keys typed ahead as window events.
struct Durations {
  std::int64_t headless = 0;
  std::int64_t window = 0;
};

Durations Measure(const PacedEffect& effect) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  Durations d;
  d.headless = HeadlessMicros(folder.path(), effect);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
  EXPECT_NE(backend, nullptr) << error;
  if (!backend) return d;
  Game g{*backend};
  PrepareTown(g, folder.path(), effect.viewY, effect.viewX);
  for (char c : effect.keys) {
    SDL_Event e = c == '\r' ? sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN) : sdltest::TextInput(std::string(1, c).c_str());
    SDL_PushEvent(&e);
  }
  const std::int64_t start = backend->NowMicros();
  effect.run(g);
  d.window = backend->NowMicros() - start;
  return d;
}

TEST(PacedEffects, TheDeathCurtainTakesItsHundredAndFiftyFrames) {
  const PacedEffect curtain = DeathCurtain();
  const Durations d = Measure(curtain);
  ExpectSameLength(d.headless, d.window, curtain);
}

TEST(PacedEffects, TheInnsCirclesTakeTwoHundredFrames) {
  const PacedEffect night = InnNight();
  const Durations d = Measure(night);
  ExpectSameLength(d.headless, d.window, night);
}

}  // namespace
