/*
 * Describes long on-screen effects by the hero's position, the keys they need and the call that
 * starts them, and measures how long one takes on the headless backend's clock.
 */
#include "tests/support/paced_effects.h"

#include <gtest/gtest.h>

#include "areas/area_record.h"
#include "assets/image_bank.h"
#include "game/game.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "rpg/battle.h"
#include "rpg/progression.h"
#include "world/map_files.h"

void PrepareTown(Game& g, const std::filesystem::path& content, int viewY, int viewX) {
  // This comes first because the map below is named by a relative path.
  g.files.currentDirectory = content;
  SetScreenMode(g, ModeGraphics256);
  InitVars(g);
  LoadTiles(g);
  LoadMap(g, "maps\\town1.map", 1, viewY, viewX, 1);
}

PacedEffect DeathCurtain() {
  return {3, 3, " \rA\r",
          [](Game& g) {
            g.PlayerState.Hp = 0;
            // The exception that ends this battle is caught here, so the effect returns normally
            // and can be timed.
            EXPECT_THROW(RunBattle(g, 1), NewGameAfterDeath);
          },
          150};
}

PacedEffect InnNight() {
  return {9, 8, "y ",
          [](Game& g) {
            // The script finds a space as this turn's key; the effect's own keys arrive later, at
            // idle points.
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
  std::size_t next = 0;
  backend.onIdle = [&](Machine& m) {
    if (next < effect.keys.size()) KeyPressed(m.keyboard, std::string(1, effect.keys[next++]), 0, false);
  };
  // Read after PrepareTown, so loading does not count.
  const std::int64_t start = backend.NowMicros();
  effect.run(g);
  return backend.NowMicros() - start;
}
