// The game's 256-colour palette, from the block file "zq.pal".
#pragma once

struct Game;

// Sets all 256 entries from the palette file (entry 0 first).
void SetupPalette(Game& g);
