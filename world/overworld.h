// The overworld: a table of numbers compiled into the program (its rows and
// columns, then the tile numbers row by row), and its loader.
#pragma once

#include <string_view>

struct Game;

// The overworld table's text, built from data/overworld.txt.
std::string_view OverworldTableText();

// Reads the table into WorldMap as area 2 and sets the view. Draws nothing.
void LoadOverworld(Game& g, int viewY, int viewX);
