// Area maps kept in text files: two counts (rows, columns), then the tile
// numbers row by row.
#pragma once

#include <string>

struct Game;

// Reads a map file into WorldMap, computing each cell's passable flag, and
// sets the area, the view origin and the filler (grass when flag is 1, water
// otherwise). Cells beyond the file's rows and columns keep what they held.
// Draws nothing.
void LoadMap(Game& g, const std::string& file, int area, int viewY, int viewX, int flag);
