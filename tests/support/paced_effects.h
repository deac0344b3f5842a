// The loops the old hardware paced by its slowness, which the music commands
// pace now: the death curtain and the night at the inn, run in the fixture
// town on any backend, for measuring that a backend keeps their length.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

struct Game;

// A game in the fixture town (`content` holds the fixture content) at that
// view, on whatever backend it is given.
void PrepareTown(Game& g, const std::filesystem::path& content, int viewY, int viewX);

struct PacedEffect {
  int viewY = 0, viewX = 0;        // where the hero stands for it
  std::string keys;                // typed as the program asks for them
  std::function<void(Game&)> run;  // runs it (and checks it ran)
  std::int64_t frames = 0;         // display frames it takes on the headless clock
};

// A battle entered with no hit points: the red curtain, then "You have Died"
// and the title menu's New Game.
PacedEffect DeathCurtain();
// The innkeeper's question answered with Y: the circles of the night.
PacedEffect InnNight();

// How long the effect takes on the headless clock, in microseconds.
std::int64_t HeadlessMicros(const std::filesystem::path& content, const PacedEffect& effect);

// Checks that the effect took its frames on the headless clock and about as
// long on a live backend: a loaded machine may stretch it, but a frame per
// music command instead of per drawing step takes minutes.
void ExpectSameLength(std::int64_t headlessMicros, std::int64_t liveMicros, const PacedEffect& effect);
