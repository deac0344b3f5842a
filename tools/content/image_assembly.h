// Turns the image sources into finished pictures: each image once, grounds
// composited under clear pixels, masks derived from their sprites.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "tools/content/diagnostics.h"
#include "tools/content/image_source.h"

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // palette indexes, row-major
};

// Mask pixels: the background shows where the sprite is clear.
inline constexpr std::uint8_t kMaskShowsBackground = 255;
inline constexpr std::uint8_t kMaskHidesBackground = 0;

// Builds every defined image by name. Reports an image defined twice, a ground
// or sprite that is unknown, not a tile, or part of a cycle. In a complete build
// (`partial` false) every image of the game must be defined; in a partial one
// an image whose ground or sprite is a game image nobody has drawn yet is
// left out with a note.
std::map<std::string, Picture> AssembleImages(const ImageSources& sources, bool partial,
                                              Diagnostics& diagnostics);
