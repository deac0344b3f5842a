// Whole-file reading on the host, bounded by a size limit.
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
