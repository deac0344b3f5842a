// Names of the image bank's images.
#pragma once

#include <string_view>

#include "game/image_files.h"

// The image's name: its file name without the extension ("Water", "guyd1m").
std::string_view ImageName(const ImageFile& f);

// Index into ImageFiles() of the image with this exact name, or -1.
int ImageIndex(std::string_view name);
