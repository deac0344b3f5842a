#include "platform/shown_picture.h"

#include <algorithm>
#include <cstring>
#include <utility>

bool ShownPicture::Take(const ScreenState& screen) {
  if (version_ == screen.pictureVersion) return false;
  version_ = screen.pictureVersion;
  IndexedImage image = RenderScreen(screen);
  if (!empty() && PicturesLookAlike(image, image_)) return false;
  // The lookup table is built again only when the colours changed, and only
  // once a backend writes pixels with it.
  if (empty() || !SamePalette(image.palette, image_.palette)) coloursStale_ = true;
  image_ = std::move(image);
  return true;
}

void ShownPicture::Forget() {
  image_ = IndexedImage{};
  version_.reset();
  coloursStale_ = true;
}

void ShownPicture::WritePixels(int kx, int ky, std::uint8_t* out, std::size_t pitch) {
  if (coloursStale_) {
    for (int i = 0; i < 256; ++i) {
      const PaletteEntry& p = image_.palette[i];
      colours_[i] = std::uint32_t{0xFF} << format_.alphaShift | std::uint32_t{Expand6To8(p.r)} << format_.redShift |
                    std::uint32_t{Expand6To8(p.g)} << format_.greenShift |
                    std::uint32_t{Expand6To8(p.b)} << format_.blueShift;
    }
    coloursStale_ = false;
  }
  // Each row of the picture through the palette into one enlarged row, which
  // then fills its ky rows of the output; the output is only written.
  const int width = image_.width * kx;
  row_.resize(static_cast<std::size_t>(width));
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
  for (int y = 0; y < image_.height; ++y) {
    const std::uint8_t* source = image_.pixels.data() + static_cast<std::size_t>(y) * image_.width;
    std::uint32_t* enlarged = row_.data();
    for (int x = 0; x < image_.width; ++x) enlarged = std::fill_n(enlarged, kx, colours_[source[x]]);
    for (int r = 0; r < ky; ++r) std::memcpy(out + static_cast<std::size_t>(y * ky + r) * pitch, row_.data(), rowBytes);
  }
}
