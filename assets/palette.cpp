#include "assets/palette.h"

#include <array>
#include <cstdint>

#include "game/data_files.h"
#include "game/game.h"
#include "platform/files.h"
#include "platform/screen.h"

void SetupPalette(Game& g) {
  // 256 entries of red, green, blue as 16-bit words; a short block leaves the
  // rest black.
  std::array<std::uint8_t, 256 * 3 * 2> table{};
  LoadBlockFile(g, kPaletteFile, table);
  for (int i = 0; i < 256; ++i) {
    // Only the low byte of each word counts.
    SetPaletteEntry(g, i, table[6 * i], table[6 * i + 2], table[6 * i + 4]);
  }
}
