/*
 * Plays two slow screen effects in the fixture town and checks how long they last. Each effect
 * carries its starting view, keys, action and expected frames. The headless run feeds those keys
 * at idle points, and its time becomes the yardstick for a live backend.
 */
#include "tests/support/paced_effects.h"

#include <gtest/gtest.h>

#include "areas/area_record.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"
#include "rpg/battle.h"
#include "rpg/progression.h"
#include "tests/support/headless_play.h"
#include "world/map_files.h"

void PrepareTown(Game& g, const std::filesystem::path& content, int viewY, int viewX) {
  // Set before the loads, since the map is named by a relative path.
  g.files.currentDirectory = content;
  SetScreenMode(g, ModeGraphics256);
  InitVars(g);
  LoadTiles(g);
  LoadMap(g, "maps\\town1.map", 1, viewY, viewX, 1);
}

PacedEffect DeathCurtain() {
  // Space leaves the death screen, Enter picks New Game, then A and Enter give the name.
  return {3, 3, " \rA\r",
          [](Game& g) {
            g.PlayerState.Hp = 0;
            EXPECT_THROW(RunBattle(g, 1), NewGameAfterDeath);
          },
          150};
}

PacedEffect InnNight() {
  return {9, 8, "y ",
          [](Game& g) {
            // No turn loop runs here, so the turn's key is set directly.
            g.TurnKey = " ";
            RunAreaScript(g);
            EXPECT_EQ(g.ViewY, 10) << "the night was spent";
          },
          200};
}

std::int64_t HeadlessMicros(const std::filesystem::path& content, const PacedEffect& effect) {
  HeadlessBackend backend;
  Game g{backend};
  PrepareTown(g, content, effect.viewY, effect.viewX);
  KeyFeeder feeder;
  feeder.TypeText(effect.keys);
  backend.onIdle = [&](Machine& m) { feeder.FeedAtIdle(m); };
  // Read after the set-up, so loading the town does not count.
  const std::int64_t start = backend.NowMicros();
  effect.run(g);
  return backend.NowMicros() - start;
}

void ExpectSameLength(std::int64_t headlessMicros, std::int64_t liveMicros, const PacedEffect& effect) {
  const std::int64_t expectedMicros = effect.frames * kFrameMicros;
  // For 150 frames this accepts 135 to 180.
  EXPECT_GE(headlessMicros, expectedMicros * 9 / 10);
  EXPECT_LE(headlessMicros, expectedMicros * 12 / 10);
  // A headless time of 3 seconds allows 2.7 to 8 live.
  EXPECT_GE(liveMicros, headlessMicros * 9 / 10) << "the effect must not vanish";
  // Room for a loaded machine, and for keys that a live terminal types a
  // moment after the screen they answer has gone still.
  EXPECT_LE(liveMicros, headlessMicros * 2 + 2'000'000) << "a frame per drawing step, not per command";
}
