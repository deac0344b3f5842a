// An RGB picture to draw the atlas pages on: tiles at a whole scale, outlines,
// and tiny labels in the PC's 8x8 character shapes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/image_assembly.h"
#include "tools/content/palette_source.h"

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

using RgbPalette = std::array<Rgb, 256>;

// The game's 6-bit palette as the screen shows it.
RgbPalette ToRgb(const std::array<PaletteColour, 256>& colours);

class Canvas {
 public:
  Canvas(int width, int height, Rgb background = {});

  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(int x, int y, int w, int h, Rgb colour);
  // A frame `thickness` pixels wide just inside the rectangle.
  void Outline(int x, int y, int w, int h, int thickness, Rgb colour);
  void Picture(int x, int y, const ::Picture& picture, const RgbPalette& palette, int scale);
  // Text in 8x8 glyphs at scale 1, on a dark box so it reads over any tile.
  void Label(int x, int y, std::string_view text, Rgb colour);
  void Text(int x, int y, std::string_view text, Rgb colour, int scale = 1);

  Rgb At(int x, int y) const;
  // The picture with every pixel made a `factor` x `factor` square.
  Canvas Scaled(int factor) const;

  bool WritePng(const std::filesystem::path& file, std::string& error) const;

 private:
  void Put(int x, int y, Rgb colour);
  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
};
