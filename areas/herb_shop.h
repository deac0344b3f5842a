// The herb shop of the second town.
#pragma once

struct Game;

// Sells one piece per key until "E) Nothing Please"; redraws the view on leaving.
void HerbShop(Game& g);
