// The block files: the palette and the 108 images of the tiles folder. The
// first byte of the input picks the file (odd: the palette; even: image
// (byte / 2) % 108), the rest is the file. A loaded image is then drawn
// at the screen's corners and its middle with each raster operation.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/image_bank.h"
#include "assets/palette.h"
#include "fuzz/scratch_game.h"
#include "platform/files.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  ScratchGame scratch;
  const std::span<const std::uint8_t> file(data + 1, size - 1);
  if (data[0] % 2 == 1) {
    scratch.Write("zq.pal", file);
    scratch.Run([](Game& g) {
      SetScreenMode(g, ModeGraphics256);
      SetupPalette(g);
    });
    return 0;
  }
  const std::size_t slot = (data[0] / 2) % kImageFileCount;
  scratch.Write("tiles/" + std::string(ImageFiles()[slot].file), file);
  scratch.Run([slot](Game& g) {
    SetScreenMode(g, ModeGraphics256);
    ChangeDirectory(g, "tiles");
    LoadImageFile(g, slot);
    const auto image = BankSlot(g, slot);
    const int width = image[0] / 8, height = image[1];
    for (RasterOp op : {RasterCopy, RasterAnd, RasterOr}) {
      DrawImage(g, 0, 0, image, op);
      DrawImage(g, 320 - width, 200 - height, image, op);
      DrawImage(g, (320 - width) / 2, (200 - height) / 2, image, op);
    }
  });
  return 0;
}
