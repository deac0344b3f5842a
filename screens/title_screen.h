// The title menu: New Game, Load Game, Info, Quit over a backdrop map.
#pragma once

struct Game;

// Shows the title picture when showLogo is 1, loads the game palette, runs the
// menu and returns once a new game has begun (the hero named, the first town
// loaded and drawn). Quit ends the program on the closing screen.
void TitleScreen(Game& g, int showLogo);
