/*
 * Brings the replay tool's PNGs into the packed pixels the core's frames are kept in, and compares
 * two such pictures, sizes first and then pixel by pixel.
 */
#include "tests/libretro/frame_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

FramePicture ReadPng(const std::filesystem::path& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  FramePicture picture;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    ADD_FAILURE() << path << ": " << png.message;
    return picture;
  }
  // Must be set before PNG_IMAGE_SIZE, which depends on it; libpng then turns indexed files into
  // three bytes a pixel.
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr)) ADD_FAILURE() << path << ": " << png.message;
  picture.width = png.width;
  picture.height = png.height;
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    picture.pixels.push_back(std::uint32_t{rgb[i]} << 16 | std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return picture;
}

std::string Difference(const FramePicture& frame, const FramePicture& expected) {
  // Equal sizes come first, because the loop below uses one index for both pictures.
  if (frame.width != expected.width || frame.height != expected.height) {
    return "the frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", the expected " +
           std::to_string(expected.width) + "x" + std::to_string(expected.height);
  }
  int wrong = 0;
  std::string first;
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
    if ((frame.pixels[i] & 0xFFFFFF) == (expected.pixels[i] & 0xFFFFFF)) continue;
    // Only the first mismatch is located: in a picture 320 wide, index 325 is (5, 1).
    if (wrong++ == 0) first = "first at (" + std::to_string(i % frame.width) + ", " + std::to_string(i / frame.width) + ")";
  }
  return wrong == 0 ? "" : std::to_string(wrong) + " pixels differ, " + first;
}
