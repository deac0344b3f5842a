// The loading screen the player sees first, then the title menu.
#pragma once

struct Game;

// Loads the font, the palette, the new-game values and every image, printing
// one progress line per step on the text screen, then runs the title menu.
// Returns once a new game has begun.
void StartupSequence(Game& g);
