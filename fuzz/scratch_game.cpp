/*
 * Gives a harness a private temporary folder and a game that uses it as current directory. The
 * harness writes its input there, then passes Run a reader that opens it. Whenever the game idles,
 * the callback presses space and counts towards a limit that aborts the process.
 */
#include "fuzz/scratch_game.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/fatal.h"
#include "platform/keyboard.h"

namespace {

// A reader that waits this often without ending waits for something no key
// brings: a hang, reported as a failure.
constexpr long kMostIdles = 100000;

}  // namespace

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "marrowdeep-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("marrowdeep fuzz harness: mkdtemp");
    std::abort();
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ScratchFolder::Write(std::string_view relative, std::span<const std::uint8_t> bytes) const {
  const std::filesystem::path file = path_ / relative;
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes with this statement, before a reader can open the file.
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

ScratchGame::ScratchGame() {
  game_ = std::make_unique<Game>(backend_);
  game_->files.currentDirectory = folder_.path();
  backend_.onIdle = [this](Machine& m) {
    if (++idlesSinceRun_ > kMostIdles) {
      std::fputs("marrowdeep fuzz harness: the reader waits for keys without end\n", stderr);
      std::abort();
    }
    KeyPressed(m.keyboard, " ", 0, false);
  };
}

// The game goes before its folder (members end in reverse order).
ScratchGame::~ScratchGame() = default;

void ScratchGame::Run(const std::function<void(Game&)>& reader) {
  // The limit holds per run, as one game may serve several readers.
  idlesSinceRun_ = 0;
  try {
    reader(*game_);
  } catch (const ProgramEnd&) {
  }
}

void FillPlainImageBank(Game& g) {
  for (std::vector<std::int16_t>& image : g.ImageBank) {
    std::fill(image.begin(), image.end(), static_cast<std::int16_t>(0x0707));
    // Two header words take 4 bytes, each pixel one: 80 words leave 156, so 19 rows of 8 with 4
    // bytes over.
    const std::size_t pixels = image.size() * 2 - 4;
    const int width = image.size() == kTileWords ? kTilePixels : 8;
    image[0] = static_cast<std::int16_t>(width * 8);
    image[1] = static_cast<std::int16_t>(pixels / static_cast<std::size_t>(width));
  }
}
