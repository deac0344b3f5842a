// Loading the image bank and finding its images.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct Game;

// Loads all 108 files of the tiles folder into their arrays, in load order.
void LoadTiles(Game& g);

// Loads one file of the tiles folder (the current directory) into its slot of
// the bank, 0..107 in load order.
void LoadImageFile(Game& g, std::size_t slot);

// The array of a named image ("guyd1m", "rw"); the name must exist.
std::span<const std::int16_t> BankImage(const Game& g, std::string_view name);
std::span<const std::int16_t> BankSlot(const Game& g, std::size_t slot);
