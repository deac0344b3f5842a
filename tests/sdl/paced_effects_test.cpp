// Loops that the old hardware paced by its slowness are paced by their music
// commands: the death curtain's tempo commands and the inn's circles must take
// as long in the window as on the headless clock, a frame per drawing step,
// not a frame per command.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <memory>
#include <string>

#include "areas/area_record.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"
#include "rpg/battle.h"
#include "rpg/progression.h"
#include "tests/sdl/sdl_events.h"
#include "tests/support/fixture_content.h"
#include "tests/support/temp_folder.h"
#include "world/map_files.h"

namespace {

// A game in the fixture town, on whatever backend it is given.
void PrepareTown(Game& g, const TempFolder& folder, int viewY, int viewX) {
  g.files.currentDirectory = folder.path();
  SetScreenMode(g, ModeGraphics256);
  InitVars(g);
  LoadTiles(g);
  LoadMap(g, "maps\\town1.map", 1, viewY, viewX, 1);
}

// How long `run` takes on the headless clock with `keys` typed as the
// program asks for them, and in an SDL window (dummy driver) with the same
// keys typed ahead as window events.
struct Durations {
  std::int64_t headless = 0;
  std::int64_t window = 0;
};

Durations Measure(int viewY, int viewX, const std::string& keys, const std::function<void(Game&)>& run) {
  TempFolder folder;
  WriteFixtureContent(folder.path());
  Durations d;
  {
    HeadlessBackend backend;
    Game g{backend};
    PrepareTown(g, folder, viewY, viewX);
    std::size_t next = 0;
    backend.onIdle = [&](Machine& m) {
      if (next < keys.size()) KeyPressed(m.keyboard, std::string(1, keys[next++]), 0, false);
    };
    const std::int64_t start = backend.NowMicros();
    run(g);
    d.headless = backend.NowMicros() - start;
  }
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<SdlBackend> backend = SdlBackend::Create(error);
  EXPECT_NE(backend, nullptr) << error;
  if (!backend) return d;
  Game g{*backend};
  PrepareTown(g, folder, viewY, viewX);
  for (char c : keys) {
    SDL_Event e = c == '\r' ? sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN) : sdltest::TextInput(std::string(1, c).c_str());
    SDL_PushEvent(&e);
  }
  const std::int64_t start = backend->NowMicros();
  run(g);
  d.window = backend->NowMicros() - start;
  return d;
}

// About as long as on the headless clock: a loaded machine may stretch it, but
// a frame per music command instead of per drawing step takes minutes.
void ExpectSameLength(const Durations& d, std::int64_t expectedMicros) {
  EXPECT_GE(d.headless, expectedMicros * 9 / 10);
  EXPECT_LE(d.headless, expectedMicros * 12 / 10);
  EXPECT_GE(d.window, d.headless * 9 / 10) << "the effect must not vanish";
  EXPECT_LE(d.window, d.headless * 2 + 2'000'000) << "a frame per drawing step, not per command";
}

TEST(PacedEffects, TheDeathCurtainTakesItsHundredAndFiftyFrames) {
  const Durations d = Measure(3, 3, " \r" "A\r", [](Game& g) {
    g.PlayerState.Hp = 0;
    EXPECT_THROW(RunBattle(g, 1), NewGameAfterDeath);
  });
  ExpectSameLength(d, 150 * kFrameMicros);
}

TEST(PacedEffects, TheInnsCirclesTakeTwoHundredFrames) {
  const Durations d = Measure(9, 8, "y ", [](Game& g) {
    g.TurnKey = " ";
    RunAreaScript(g);
    EXPECT_EQ(g.ViewY, 10) << "the night was spent";
  });
  ExpectSameLength(d, 200 * kFrameMicros);
}

}  // namespace
