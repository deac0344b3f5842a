// A folder of its own for one input of a harness, made for the input and
// removed after it, and a whole game that runs in one: no input sees a file an
// earlier one left behind (opening a missing file for binary reading creates it).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "platform/headless/headless_backend.h"
#include "game/game.h"

class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes a file below the folder, making the folders on the way.
  void Write(std::string_view relative, std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path path_;
};

class ScratchGame {
 public:
  ScratchGame();
  ~ScratchGame();
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  Game& game() { return *game_; }

  void Write(std::string_view relative, std::span<const std::uint8_t> bytes) { folder_.Write(relative, bytes); }

  // Runs the reader. The program's orderly end (ProgramEnd, thrown by
  // FatalError and EndProgram) is a pass; any other exception goes on to the
  // fuzzer as the failure it is. Every wait for a key is answered with one.
  void Run(const std::function<void(Game&)>& reader);

 private:
  ScratchFolder folder_;
  HeadlessBackend backend_;
  std::unique_ptr<Game> game_;
  long idlesSinceRun_ = 0;
};

// Fills every slot of the image bank with a plain picture that fits its array
// (16x16 for the tile arrays), so that drawing code can run without tile files.
void FillPlainImageBank(Game& g);

// The input as characters.
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}
