/*
 * Answers questions about an image name from the game's own image list: which slot it fills, how
 * it is spelt, whether it is a mask and which sizes fit. The name lookups all walk ImageFiles(),
 * so that list alone decides which names exist.
 */
#include "tools/content/image_catalogue.h"

#include <cctype>

#include "assets/image_list.h"

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // std::tolower is undefined for negative values other than EOF, which a plain char above 127
    // may become; hence the casts.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

std::optional<ImageSlot> FindImageSlot(std::string_view name) {
  for (const ImageFile& f : ImageFiles()) {
    if (ImageName(f) == name) return ImageSlot{ImageName(f), f.file, f.words};
  }
  return std::nullopt;
}

std::optional<std::string_view> ImageNameIgnoringCase(std::string_view name) {
  for (const ImageFile& f : ImageFiles()) {
    if (SameIgnoringCase(ImageName(f), name)) return ImageName(f);
  }
  return std::nullopt;
}

bool IsMaskName(std::string_view name) {
  return name.size() == 6 && name.substr(0, 3) == "guy" && name.back() == 'm' && FindImageSlot(name).has_value();
}

std::string TileSizeText() { return std::to_string(kTilePixels) + "x" + std::to_string(kTilePixels); }

std::string SizeFault(const ImageSlot& slot, int width, int height) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  if (width < 1 || height < 1) return "an image needs at least one pixel";
  if (slot.words == kTileWords) {
    if (width == kTilePixels && height == kTilePixels) return "";
    return "'" + std::string(slot.name) + "' is a " + TileSizeText() + " tile, not " + size;
  }
  // Two bytes a word, less the header: 100 words leave 196 bytes at one per pixel, so 14x14 just
  // fits.
  const long long capacity = static_cast<long long>(slot.words) * 2 - 4;  // the 4 header bytes
  const long long pixels = static_cast<long long>(width) * height;
  if (pixels <= capacity) return "";
  return "'" + std::string(slot.name) + "' holds at most " + std::to_string(capacity) + " pixels; " + size +
         " has " + std::to_string(pixels);
}
