// The game's compiled content, built into the core: the core needs no
// content file. The game reads its files from a folder, so at load they are
// written into a folder of the core's own, made for this run and taken away
// at unload.
#pragma once

#include <filesystem>
#include <span>
#include <string_view>

struct EmbeddedFile {
  std::string_view name;   // below the game folder, '/' between folders
  std::string_view bytes;
};

// Every file of the game folder the build compiled (made by the build).
std::span<const EmbeddedFile> EmbeddedContent();

class ContentFolder {
 public:
  ContentFolder() = default;
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  ~ContentFolder() { Remove(); }

  // Writes `files` into a new folder below the temporary folder; false, with
  // `error` set, when that cannot be done.
  bool Write(std::span<const EmbeddedFile> files, std::string& error);
  void Remove();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
