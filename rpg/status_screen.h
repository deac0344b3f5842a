// The hero's status window, the inventory and the (empty) magic window.
#pragma once

struct Game;

// Opened by Escape in the turn loop: values, then Items, Magic and Quit.
void StatusScreen(Game& g);
// The healing items and their use; returns after "F" with the view redrawn.
void InventoryScreen(Game& g);
// The magic window: the demo has no spells. Returns at once.
void MagicBox(Game& g);
