// PNG output for screenshots, and for pictures sent to a terminal.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/screen_image.h"

// An 8-bit indexed PNG carrying the image's palette, so a pixel's palette index
// can be read back.
bool WriteIndexedPng(const std::filesystem::path& file, const IndexedImage& image, std::string& error);
// The same PNG in memory; empty when it cannot be made.
std::string IndexedPngBytes(const IndexedImage& image);

// A 32-bit PNG with transparency from packed RGBA rows, for icons.
bool WriteRgbaPng(const std::filesystem::path& file, int width, int height,
                  const std::vector<std::uint8_t>& rgba, std::string& error);

// A 24-bit PNG from packed RGB rows.
bool WriteRgbPng(const std::filesystem::path& file, int width, int height,
                 const std::vector<std::uint8_t>& rgb, std::string& error);
