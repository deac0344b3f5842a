// The core's frames against the replay tool's pictures: a PNG read through
// its palette, and how two pictures differ.
#pragma once

#include <filesystem>
#include <string>

#include "tests/libretro/libretro_frontend.h"

// A PNG (the replay tool's indexed ones, RetroArch's RGB ones) as 0xRRGGBB.
FramePicture ReadPng(const std::filesystem::path& path);

// How a frame differs from an expected picture, the unused top byte of its
// pixels aside; empty when it does not.
std::string Difference(const FramePicture& frame, const FramePicture& expected);
