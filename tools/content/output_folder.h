// Writes the compiled files below one folder and nowhere else: relative names
// of plain parts only, no symbolic link followed out of the folder.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class OutputFolder {
 public:
  explicit OutputFolder(std::filesystem::path root) : root_(std::move(root)) {}

  // Writes `bytes` to root/relative, creating folders below the root.
  // `relative` is made of parts like "tiles/Water.mdt": letters, digits, '_',
  // '-' and '.', never "." or "..". Returns false with an error otherwise, or
  // when a folder on the way or the file itself is a symbolic link.
  bool Write(std::string_view relative, std::span<const std::uint8_t> bytes, std::string& error) const;
  bool Write(std::string_view relative, std::string_view text, std::string& error) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// True for a relative name the folder accepts.
bool IsSafeRelativeName(std::string_view relative);
