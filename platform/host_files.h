// Files on the host: whole-file reading bounded by a size limit, and the
// creation of an empty file that never goes through a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

enum class HostRead {
  Read,      // `bytes` holds the whole file
  TooLarge,  // the file holds more than the limit; nothing was read
  Unusable,  // missing, not permitted, or not a plain file (a directory, a device, a pipe)
};

// Reads the file at `path` (a link is followed) when it holds at most `limit`
// bytes. The size is checked before anything is read, and the read stops past
// the limit should the file grow meanwhile. Allocation failures are thrown.
HostRead ReadHostFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

// Creates an empty file at `path` if nothing is there, not even a link: a
// link at that name is never followed, so a dangling one creates no file at
// its target. True when the file was created or something was already there;
// false when the host refused to create it.
bool CreateEmptyFileIfAbsent(const std::filesystem::path& path);
