/*
 * Hashes the picture RenderScreen makes of a screen state and gives the result as fixed-width
 * hexadecimal text.
 */
#include "session/screen_fingerprint.h"

#include <cstdint>
#include <cstdio>

#include "platform/screen_image.h"

std::string ScreenFingerprint(const ScreenState& screen) {
  // FNV-1a over the picture's size, its pixels and its palette.
  const IndexedImage image = RenderScreen(screen);
  std::uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](std::uint8_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (int v : {image.width, image.height}) {
    // Low byte first whatever the machine's byte order: a width of 320 adds 0x40, 0x01, 0, 0.
    for (int shift = 0; shift < 32; shift += 8) add(static_cast<std::uint8_t>(v >> shift));
  }
  for (std::uint8_t p : image.pixels) add(p);
  for (const PaletteEntry& e : image.palette) {
    add(e.r);
    add(e.g);
    add(e.b);
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}
