// The files and folders of the game's data folder, as the program names them
// when it opens them ("\" between folder and file, as the old system wrote
// it). The loaders and the check of a data folder (game/data_folder.h) read
// them here.
#pragma once

#include <array>
#include <string>
#include <string_view>

inline constexpr std::string_view kFontFile = "font.dat";
inline constexpr std::string_view kPaletteFile = "zq.pal";
inline constexpr std::string_view kTilesFolder = "tiles";  // the image bank's files (game/image_files.h)
inline constexpr std::string_view kTitlePictureFile = "images\\logo.gif";
inline constexpr std::string_view kMapsFolder = "maps";  // the areas' map files

// A map file of the maps folder as the map loader takes it: "maps\town1.map"
// (kNewGameMapFile, an area record's map).
inline std::string MapFileName(std::string_view file) { return std::string(kMapsFolder) + "\\" + std::string(file); }

struct DataFolderEntry {
  std::string_view name;
  bool folder;
};

// Everything the program reads from the data folder before a game begins,
// in the order it reads it.
inline constexpr std::array<DataFolderEntry, 5> kDataFolderEntries = {{
    {kFontFile, false},
    {kPaletteFile, false},
    {kTilesFolder, true},
    {kTitlePictureFile, false},
    {kMapsFolder, true},
}};
