#include "assets/image_bank.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "assets/image_list.h"
#include "game/game.h"
#include "platform/files.h"

void LoadTiles(Game& g) {
  ChangeDirectory(g, "tiles");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < kImageFileCount; ++i) {
    std::vector<std::int16_t>& image = g.ImageBank[i];
    bytes.assign(image.size() * 2, 0);
    LoadBlockFile(g, ImageFiles()[i].file, bytes);
    // The block is the PutImage itself, little-endian words.
    for (std::size_t w = 0; w < image.size(); ++w) {
      image[w] = static_cast<std::int16_t>(bytes[2 * w] | bytes[2 * w + 1] << 8);
    }
  }
  ChangeDirectory(g, "..");
}

std::span<const std::int16_t> BankSlot(const Game& g, std::size_t slot) { return g.ImageBank[slot]; }

std::span<const std::int16_t> BankImage(const Game& g, std::string_view name) {
  const int index = ImageIndex(name);
  if (index < 0) throw std::logic_error("no image named " + std::string(name));
  return g.ImageBank[static_cast<std::size_t>(index)];
}
