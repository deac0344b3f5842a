// The images of the image bank: every file of the tiles folder in load order,
// with the size of the array that holds it. The bank's shape in the game
// object follows from it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/screen.h"

struct ImageFile {
  std::string_view file;  // as the loader passes it, e.g. "tw1.c", "Water.mdt"
  std::size_t words;      // length of the image's array in 16-bit words
};

// A tile: its two header words, then its pixels two to a word.
inline constexpr std::size_t kTileWords = 2 + kTilePixels * kTilePixels / 2;
inline constexpr std::size_t kItemWords = 80;    // at most 156 pixels
inline constexpr std::size_t kSpellWords = 102;  // at most 200 pixels

inline constexpr std::size_t kImageFileCount = 108;
// The bank also has two tile arrays that no file fills.
inline constexpr std::size_t kImageSlotCount = kImageFileCount + 2;

inline constexpr std::array<ImageFile, kImageFileCount> kImageFiles = {{
    {"tw1.c", kTileWords}, {"tw2.c", kTileWords}, {"tw3.c", kTileWords}, {"tw4.c", kTileWords},
    {"tw5.c", kTileWords}, {"tw6.c", kTileWords}, {"hgr.mdt", kTileWords}, {"rw.mdt", kTileWords},
    {"bed1.mdt", kTileWords}, {"bed2.mdt", kTileWords}, {"th.mdt", kTileWords}, {"iman.mdt", kTileWords},
    {"man.mdt", kTileWords}, {"man2.mdt", kTileWords}, {"floor.mdt", kTileWords}, {"sf2.mdt", kTileWords},
    {"sf3.mdt", kTileWords}, {"moun1.mdt", kTileWords}, {"moun2.mdt", kTileWords}, {"moun3.mdt", kTileWords},
    {"moun4.mdt", kTileWords}, {"moun5.mdt", kTileWords}, {"mogo.mdt", kTileWords}, {"Bong.mdt", kTileWords},
    {"Worker.mdt", kTileWords}, {"HDo.mdt", kTileWords}, {"wind.mdt", kTileWords}, {"prie.mdt", kTileWords},
    {"carpet.mdt", kTileWords}, {"book.mdt", kTileWords}, {"Town2.mdt", kTileWords}, {"wall1.mdt", kTileWords},
    {"wall2.mdt", kTileWords}, {"Wall.mdt", kTileWords}, {"Water.mdt", kTileWords}, {"sand.mdt", kTileWords},
    {"palm.mdt", kTileWords}, {"t1.c", kTileWords}, {"t2.c", kTileWords}, {"t3.c", kTileWords},
    {"t4.c", kTileWords}, {"tree1.mdt", kTileWords}, {"f1.mdt", kTileWords}, {"f2.mdt", kTileWords},
    {"f3.mdt", kTileWords}, {"f4.mdt", kTileWords}, {"grass.mdt", kTileWords}, {"rock1.mdt", kTileWords},
    {"guyd1.mdt", kTileWords}, {"guyd2.mdt", kTileWords}, {"guyd1m.mdt", kTileWords}, {"guyd2m.mdt", kTileWords},
    {"guyl1.mdt", kTileWords}, {"guyl2.mdt", kTileWords}, {"guyl1m.mdt", kTileWords}, {"guyl2m.mdt", kTileWords},
    {"guyr1.mdt", kTileWords}, {"guyr2.mdt", kTileWords}, {"guyr1m.mdt", kTileWords}, {"guyr2m.mdt", kTileWords},
    {"guyu1.mdt", kTileWords}, {"guyu2.mdt", kTileWords}, {"guyu1m.mdt", kTileWords}, {"guyu2m.mdt", kTileWords},
    {"town1.mdt", kTileWords}, {"vilj.mdt", kTileWords}, {"vilman.mdt", kTileWords}, {"ww.mdt", kTileWords},
    {"ww2.mdt", kTileWords}, {"Hman.mdt", kTileWords}, {"Green.mdt", kItemWords}, {"yellow.mdt", kTileWords},
    {"blue.mdt", kItemWords}, {"red.mdt", kItemWords}, {"Poti.mdt", kItemWords}, {"Cave.mdt", kTileWords},
    {"Snake1.mdt", kTileWords}, {"Snake2.mdt", kTileWords}, {"Gobl2.mdt", kTileWords}, {"Sign.mdt", kTileWords},
    {"Bman.mdt", kTileWords}, {"Sman.mdt", kTileWords}, {"gl.mdt", kTileWords}, {"black.mdt", kTileWords},
    {"cas1.mdt", kTileWords}, {"cas3.mdt", kTileWords}, {"cas4.mdt", kTileWords}, {"cas5.mdt", kTileWords},
    {"swamp.mdt", kTileWords}, {"Bush.mdt", kTileWords}, {"git.mdt", kTileWords}, {"viu.mdt", kTileWords},
    {"www.mdt", kTileWords}, {"hole.mdt", kTileWords}, {"king.mdt", kTileWords}, {"plant.mdt", kTileWords},
    {"table.mdt", kTileWords}, {"dwarf1.mdt", kTileWords}, {"dwarf2.mdt", kTileWords}, {"Fman.mdt", kTileWords},
    {"boat.mdt", kTileWords}, {"tman1.mdt", kTileWords}, {"tman2.mdt", kTileWords}, {"fl2.mdt", kTileWords},
    {"gst.mdt", kTileWords}, {"t2mm.mdt", kTileWords}, {"icesp.mdt", kSpellWords}, {"firesp.mdt", kSpellWords},
}};

inline const std::array<ImageFile, kImageFileCount>& ImageFiles() { return kImageFiles; }
