/*
 * Draws one sheet with a framed cell for each image in the game's list, in list order, showing its
 * picture, its name and the tile numbers that use it. Pictures come from the AtlasContent; an
 * image absent there gets a "missing" box, so a gap stays visible in its own place.
 */
#include "assets/image_list.h"
#include "platform/screen.h"
#include "tools/atlas/atlas_pages.h"
#include "tools/content/image_catalogue.h"
#include "world/tile_table.h"

namespace {

constexpr int kScale = 4;
constexpr int kColumns = 9;
constexpr int kTileSide = kTilePixels * kScale;  // an image's room on the sheet
// With 16-pixel tiles a picture's room is 64, so a cell is 88 wide and 94 high; the extra height
// holds the two text lines below the picture.
constexpr int kCellWidth = kTileSide + 24;
constexpr int kCellHeight = kTileSide + 30;

// "#6 #13": the tile numbers that draw the image.
std::string TileNumbersOf(std::string_view name) {
  std::string out;
  for (int tile = -9; tile <= 99; ++tile) {
    const TileLook look = LookOfTile(tile);
    if (look.drawing == TileDrawing::Image && look.image == name) out += (out.empty() ? "#" : " #") + std::to_string(tile);
  }
  return out;
}

}  // namespace

Canvas RenderContactSheet(const AtlasContent& content) {
  // Rounds up so a part-filled last row still gets its space: 108 images in 9 columns make (108 +
  // 8) / 9 = 12 rows.
  const int rows = (static_cast<int>(kImageFileCount) + kColumns - 1) / kColumns;
  Canvas canvas(kColumns * kCellWidth + 8, rows * kCellHeight + 8, Rgb{24, 24, 32});
  // Masks show what the sprite hides: black where the hero is, white around him.
  RgbPalette maskColours{};
  // Magenta exposes a mask pixel that is neither 0 nor 255.
  maskColours.fill(Rgb{255, 0, 255});
  maskColours[0] = Rgb{0, 0, 0};
  maskColours[255] = Rgb{255, 255, 255};
  for (std::size_t i = 0; i < kImageFileCount; ++i) {
    const ImageFile& file = ImageFiles()[i];
    const std::string name(ImageName(file));
    const int x = 8 + static_cast<int>(i % kColumns) * kCellWidth;
    const int y = 8 + static_cast<int>(i / kColumns) * kCellHeight;
    canvas.Fill(x - 2, y - 2, kTileSide + 4, kTileSide + 4, Rgb{64, 64, 72});
    const auto found = content.images.find(name);
    if (found == content.images.end()) {
      canvas.Fill(x, y, kTileSide, kTileSide, Rgb{60, 0, 60});
      canvas.Text(x + 4, y + 28, "missing", Rgb{255, 120, 255});
    } else {
      canvas.Picture(x, y, found->second, IsMaskName(name) ? maskColours : content.palette, kScale);
    }
    canvas.Text(x, y + kTileSide + 4, name, Rgb{255, 255, 255});
    canvas.Text(x, y + kTileSide + 14, TileNumbersOf(name), Rgb{150, 150, 170});
  }
  return canvas;
}
