// Files on the host: whole-file reading bounded by a size limit, and the
// creation of an empty file that never goes through a link.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class HostRead {
  Read,      // `bytes` holds the whole file
  Missing,   // nothing is there, or a link that leads nowhere; errno says which
  TooLarge,  // the file holds more than the limit; nothing was read
  Folder,    // a directory
  NotPlain,  // a device, a pipe or a socket
  Refused,   // the host would not open or read it (permission, a loop of links, an I/O error); errno says why
};

// Reads the file at `path` (a link is followed) when it holds at most `limit`
// bytes. What is not a plain file is not even opened, since opening a device
// can do something or wait; the opened file is checked again, should it have
// been swapped meanwhile. The size is checked before anything is read, and the
// read stops past the limit should the file grow meanwhile. Allocation
// failures are thrown.
HostRead ReadHostFile(const std::filesystem::path& path, std::size_t limit, std::vector<std::uint8_t>& bytes);

// Why a read gave no file, in the host's words where it has them
// ("Permission denied", "Is a directory", "Not a plain file"); `error` is the
// errno the read left, `limit` the one it was given.
std::string HostReadReason(HostRead result, int error, std::size_t limit);

// The plain-file check of a file's `st_mode`: Read for a plain file, Folder or
// NotPlain for the rest. For a writer that must not replace a device, a pipe
// or a folder, as for the reader.
HostRead KindOfMode(mode_t mode);

// Creates an empty file at `path` if nothing is there, not even a link: a
// link at that name is never followed, so a dangling one creates no file at
// its target. True when the file was created or something was already there;
// false when the host refused to create it.
bool CreateEmptyFileIfAbsent(const std::filesystem::path& path);
