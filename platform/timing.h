// Time of day, the random generator and the music facility, whose tempo and
// rest commands the game uses as its delays.
#pragma once

#include <cstdint>
#include <string_view>

struct Machine;

struct RandomState {
  std::uint32_t state = 0x50000;  // 24-bit generator state at program start
};

struct MusicState {
  int tempo = 120;        // quarter notes per minute
  int noteLength = 4;     // a quarter note
  int octave = 4;
};

// Seconds since midnight with hundredths, moving in steps of the old timer's
// tick (about 18.2 per second). Wraps to 0 at midnight.
float ClockSeconds(Machine& m);

void SeedRandom(Machine& m, double seed);
float RandomUnit(Machine& m);
// The integer part of RandomUnit() * n: 0 .. n - 1 (0 for n <= 0).
int RandomBelow(Machine& m, int n);

// Runs the commands of a music string (T tempo, P rest, and the other commands
// of the facility, which take time but make no sound here).
void PlayMusic(Machine& m, std::string_view commands);
