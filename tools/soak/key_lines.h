// The soak's input: random lines of a replay script, drawn with the weights of
// a player's hands. Mostly arrow keys, then Space, Y and N, Enter, Esc,
// digits, letters and now and then any character code; a pause of a frame
// between some of them. Where a screen offers letters or digits, mostly those.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

// The generator every random choice of a soak comes from; its sequence is
// fixed by the C++ standard, so a seed repeats a soak on any machine.
using SoakRandom = std::mt19937_64;

// A whole number in 0..n-1.
inline int RandomBelow(SoakRandom& random, int n) { return static_cast<int>(random() % static_cast<std::uint64_t>(n)); }

// One line that hands control back to the program: a key, a character code,
// or a pause of one frame, for a player facing the screen of the routine that
// waits for it.
std::string RandomInputLine(SoakRandom& random, std::string_view waitingRoutine);

// A `warp` line to an arrival view of a random area a game can reach,
// followed by nothing: a warp does not hand control back.
std::string RandomWarpLine(SoakRandom& random);
