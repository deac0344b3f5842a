/*
 * Fills the bank's arrays of 16-bit words from the tile files and hands out read-only spans that
 * view the bank itself, not copies.
 */
#include "assets/image_bank.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/image_list.h"
#include "game/data_files.h"
#include "game/game.h"
#include "platform/files.h"

void LoadImageFile(Game& g, std::size_t slot) {
  std::vector<std::int16_t>& image = g.ImageBank[slot];
  // The slot's array must already have its size, since that sets how many bytes are asked for.
  std::vector<std::uint8_t> bytes(image.size() * 2, 0);
  LoadBlockFile(g, ImageFiles()[slot].file, bytes);
  // The block is the PutImage itself, little-endian words.
  for (std::size_t w = 0; w < image.size(); ++w) {
    // Low byte first: bytes 0x40, 0x01 give 0x0140, which is 320.
    image[w] = static_cast<std::int16_t>(bytes[2 * w] | bytes[2 * w + 1] << 8);
  }
}

void LoadTiles(Game& g) {
  ChangeDirectory(g, kTilesFolder);
  for (std::size_t i = 0; i < kImageFileCount; ++i) LoadImageFile(g, i);
  ChangeDirectory(g, "..");
}

std::span<const std::int16_t> BankSlot(const Game& g, std::size_t slot) { return g.ImageBank[slot]; }

std::span<const std::int16_t> BankImage(const Game& g, std::string_view name) {
  const int index = ImageIndex(name);
  if (index < 0) throw std::logic_error("no image named " + std::string(name));
  return g.ImageBank[static_cast<std::size_t>(index)];
}
