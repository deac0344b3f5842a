#include "session/data_fingerprint.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <system_error>
#include <vector>

#include "game/data_files.h"

namespace {

struct Fnv {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  void Take(std::string_view bytes) {
    for (const char c : bytes) {
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
  }
};

void TakeFile(Fnv& fnv, const std::filesystem::path& file, const std::string& name) {
  // The name's end is marked, so that bytes cannot move between a name and
  // the file before it.
  fnv.Take(name);
  fnv.Take(std::string_view("\0", 1));
  // C's stdio rather than a file stream, which would bring the streams'
  // machinery into the page's program for this one read.
  std::string bytes;
  if (std::FILE* in = std::fopen(file.c_str(), "rb")) {
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) bytes.append(buffer, got);
    std::fclose(in);
  }
  fnv.Take(std::to_string(bytes.size()));
  fnv.Take(std::string_view("\0", 1));
  fnv.Take(bytes);
}

}  // namespace

std::string DataFolderFingerprint(const std::filesystem::path& folder) {
  Fnv fnv;
  for (const DataFolderEntry& entry : kDataFolderEntries) {
    std::string name(entry.name);
    std::replace(name.begin(), name.end(), '\\', '/');
    const std::filesystem::path path = folder / name;
    if (!entry.folder) {
      TakeFile(fnv, path, name);
      continue;
    }
    fnv.Take(name + "/");
    std::error_code error;
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::directory_iterator(path, error)) {
      if (item.is_regular_file(error)) files.push_back(item.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) TakeFile(fnv, path / file, name + "/" + file);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(fnv.hash));
  return hex;
}
