// The turn loop: one key read without waiting, the current area's script, the
// view origin printed, the key acted on, and the view redrawn.
#pragma once

struct Game;

// Runs turns until the run ends (by throwing ProgramEnd).
[[noreturn]] void GameLoop(Game& g);
