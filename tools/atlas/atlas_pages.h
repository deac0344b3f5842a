// The atlas pages: each map drawn whole with its marked places, the contact
// sheet of every image, and a sheet of the font.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "areas/area_record.h"
#include "tools/atlas/canvas.h"
#include "tools/content/font_source.h"
#include "tools/content/world_grid.h"

struct AtlasContent {
  RgbPalette palette{};
  std::map<std::string, ::Picture> images;  // the shipped images that exist
};

// The area's map as the game draws it, kTilePixels a cell times `scale`, with
// entries, step triggers and talk positions outlined and labelled; `faults`
// (the broken placement rules) are listed under the caption.
Canvas RenderAreaPage(const AreaRecord& area, const WorldGrid& grid, const AtlasContent& content, int scale,
                      const std::vector<std::string>& faults);

// All 108 images in load order at 4x with their names and tile numbers.
Canvas RenderContactSheet(const AtlasContent& content);

// A 320x200 screen with message boxes in the font, every character, and a
// line at scale 2, drawn as DrawText draws (colour 15 on the black box).
Canvas RenderFontScreen(const FontDots& dots, const RgbPalette& palette);
