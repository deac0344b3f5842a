/*
 * Reads the files of a game folder back into memory as colours, pictures and grids. Binary files
 * pass through ReadBlockFile and then a parser for their kind; number files pass through
 * LoadStream. The palette and grid loaders give up with one error, while the image loader collects
 * problems and keeps going.
 */
#include "tools/content/shipped_content.h"

#include <fstream>
#include <sstream>

#include "assets/image_list.h"
#include "tools/content/number_items.h"
#include "tools/content/shipped_formats.h"

namespace fs = std::filesystem;

namespace {

// Only a view of the string's memory: the string must stay alive and unchanged while the span is
// in use.
std::span<const std::uint8_t> AsBytes(const std::string& text) {
  return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool LoadStream(std::string_view text, BlockedSet blocked, WorldGrid& grid, std::string& error) {
  NumberItems items;
  // LoadGrid runs only if all numbers were read, so `error` comes from the step that failed.
  return ReadNumberItems(text, items, error) && LoadGrid(items.numbers, blocked, grid, error);
}

}  // namespace

bool ReadWholeFile(const fs::path& file, std::string& bytes) {
  // Binary mode keeps CR LF pairs as they are on every platform; ReadNumberItems needs them to
  // judge the line ends.
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return true;
}

bool LoadShippedPalette(const fs::path& gameDir, std::array<PaletteColour, 256>& colours, std::string& error) {
  std::string bytes;
  Bytes block;
  if (!ReadWholeFile(gameDir / "zq.pal", bytes)) {
    error = "no zq.pal";
    return false;
  }
  return ReadBlockFile(AsBytes(bytes), block, error) && ReadPaletteBlock(block, colours, error);
}

std::map<std::string, Picture> LoadShippedImages(const fs::path& gameDir, std::vector<std::string>& problems) {
  std::map<std::string, Picture> images;
  for (const ImageFile& f : ImageFiles()) {
    std::string bytes;
    // An absent image is passed over without a problem entry; only a file that was read but not
    // understood gets one.
    if (!ReadWholeFile(gameDir / "tiles" / std::string(f.file), bytes)) continue;
    Bytes block;
    Picture picture;
    std::string error;
    if (ReadBlockFile(AsBytes(bytes), block, error) && ReadPutImage(block, picture, error)) {
      images[std::string(ImageName(f))] = std::move(picture);
    } else {
      problems.push_back("tiles/" + std::string(f.file) + ": " + error);
    }
  }
  return images;
}

bool LoadShippedMap(const fs::path& gameDir, std::string_view file, WorldGrid& grid, std::string& error) {
  std::string text;
  if (!ReadWholeFile(gameDir / "maps" / std::string(file), text)) {
    error = "no maps/" + std::string(file);
    return false;
  }
  if (!LoadStream(text, BlockedSet::MapFile, grid, error)) {
    // Puts the file's name before the parser's message, which knows only the text it was given.
    error = "maps/" + std::string(file) + ": " + error;
    return false;
  }
  return true;
}

// Takes the stream's text, not a path, and differs from a map file in the set of blocked tiles.
bool LoadOverworldGrid(std::string_view streamText, WorldGrid& grid, std::string& error) {
  return LoadStream(streamText, BlockedSet::Overworld, grid, error);
}
