// fuzz-seeds GAME_DIR CONTENT_DIR OUT_DIR: the seed corpus of every fuzz
// target, made from the shipped game files and the content sources. Each
// target's seeds land in OUT_DIR/<target>/, in the input form its harness
// takes (the block file harness's selector byte before each file).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/image_list.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// The files of a folder with an extension ("" for any), sorted.
std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file() && (extension.empty() || entry.path().extension() == extension)) {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: fuzz-seeds GAME_DIR CONTENT_DIR OUT_DIR\n", stderr);
    return 2;
  }
  const fs::path game = argv[1], content = argv[2], out = argv[3];
  int written = 0;
  bool ok = true;
  auto seed = [&](const std::string& target, const fs::path& from, const std::string& prefix = "") {
    if (!fs::is_regular_file(from)) {
      std::fprintf(stderr, "fuzz-seeds: missing %s\n", from.c_str());
      ok = false;
      return;
    }
    ok = WriteFile(out / target / (prefix.empty() ? from.filename() : fs::path(from.filename().string() + ".sel")),
                   prefix + ReadFile(from)) && ok;
    ++written;
  };

  seed("gif", game / "images" / "logo.gif");
  seed("block_file", game / "zq.pal", std::string(1, '\x01'));
  for (std::size_t slot = 0; slot < kImageFileCount; ++slot) {
    seed("block_file", game / "tiles" / std::string(ImageFiles()[slot].file), std::string(1, static_cast<char>(2 * slot)));
  }
  seed("font", game / "font.dat");
  for (const fs::path& map : FilesIn(game / "maps", ".map")) {
    seed("map_file", map);
    seed("items", map);
  }
  seed("items", game / "font.dat");
  for (const fs::path& source : FilesIn(content / "palette", ".txt")) seed("content_palette", source);
  for (const fs::path& source : FilesIn(content / "images", ".txt")) seed("content_images", source);
  seed("content_font", content / "font.txt");
  for (const fs::path& source : FilesIn(content / "maps", ".txt")) seed("content_maps", source);
  seed("title", content / "title.txt");
  // Replay scripts: the stories, as a player's recording would read.
  for (const fs::path& story : FilesIn(content.parent_path() / "tests" / "e2e", ".script")) seed("recording", story);

  std::printf("fuzz-seeds: %d seeds in %s\n", written, out.c_str());
  return ok ? 0 : 1;
}
