// The map display of the second town: the overworld, one pixel per cell.
#pragma once

struct Game;

// Draws rows 1..53 of the overworld table at (110 + column, 100 + row), the
// title, and waits for a key. Does not redraw the view.
void OverworldMinimap(Game& g);
