// The program's entry: start-up, then the turn loop until the run ends.
#pragma once

struct Game;

// Runs the whole program in the game's data folder (its current directory).
// Never returns normally: the run ends by throwing ProgramEnd (fatal.h).
[[noreturn]] void RunProgram(Game& g);
