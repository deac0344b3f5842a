// Reads back what the build shipped in a game folder: the palette, the image
// files and the map files, for the content check and the atlas.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/image_assembly.h"
#include "tools/content/palette_source.h"
#include "tools/content/world_grid.h"

bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes);

bool LoadShippedPalette(const std::filesystem::path& gameDir, std::array<PaletteColour, 256>& colours,
                        std::string& error);

// Every image file of tiles/ that exists and reads as a picture, by image
// name; `problems` gets a line for each file that exists but is malformed.
std::map<std::string, Picture> LoadShippedImages(const std::filesystem::path& gameDir,
                                                 std::vector<std::string>& problems);

// A map file of maps/ loaded as the game's map loader does.
bool LoadShippedMap(const std::filesystem::path& gameDir, std::string_view file, WorldGrid& grid,
                    std::string& error);

// The overworld stream loaded as the game's overworld loader does.
bool LoadOverworldGrid(std::string_view streamText, WorldGrid& grid, std::string& error);
