// The credits screen of the title menu, with the hero walking in place.
#pragma once

struct Game;

// Returns after a key has been read; the key is consumed.
void InfoScreen(Game& g);
