// File access in the manner of the old system: names matched without regard to
// letter case, "\" between directory and file, trailing blanks dropped, numbered
// channels, block files with a 7-byte header, text files of comma-separated
// items, and the number table compiled into the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Machine;

enum class ChannelKind { Text, Binary };

struct Channel {
  ChannelKind kind = ChannelKind::Text;
  std::vector<std::uint8_t> data;  // the whole file, read when it was opened
  std::size_t position = 0;
};

struct FileSystemState {
  // The current directory on the host; the program starts in its data folder.
  std::filesystem::path currentDirectory;
  std::map<int, Channel> channels;
  // Hears the host path each name of the game resolves to, before anything is
  // opened or created there; none in a game. A check can thus prove where a
  // run reads (the replay script fuzz harness: only in its data folder).
  std::function<void(const std::filesystem::path&)> onResolved;
};

// A read-only list of number items and a read position into it.
struct NumberTable {
  std::string_view items;
  std::size_t position = 0;
};

// The three kinds of file the services read, each whole into memory.
enum class FileKind { Block, Text, Binary };

// The largest file of each kind that is read; a larger one is refused before
// reading, as "Path/File access error". Every limit is far above any file the
// game ships (the content tests hold each shipped file to a 64th of its
// limit) or could use: a block file's header counts at most 65,535 bytes.
constexpr std::size_t LargestFile(FileKind kind) {
  switch (kind) {
    case FileKind::Block: return std::size_t{1} << 20;
    case FileKind::Text: return std::size_t{16} << 20;
    case FileKind::Binary: return std::size_t{16} << 20;
  }
  return 0;
}

// Resolves a name of the game ("maps\Town1.map") against the current directory.
// Each component is matched case-insensitively (an exact match wins). Raises
// the fatal error the old system would: a bad name, a missing directory on the
// way, or (when mustExist) a missing file.
std::filesystem::path ResolveFileName(Machine& m, std::string_view name, bool mustExist);

// Where a name of the game ("images\logo.gif") is found below `folder`, each
// component matched as ResolveFileName matches it; empty when a component is
// missing or one on the way is no directory. Raises nothing, so it can look
// at a folder before any game runs.
std::filesystem::path FindGameFile(const std::filesystem::path& folder, std::string_view name);

void ChangeDirectory(Machine& m, std::string_view path);

// Reads a block file and copies its data bytes to the start of destination.
// A block longer than the destination, or a file shorter than its header
// claims, stops the program with "Bad file mode".
void LoadBlockFile(Machine& m, std::string_view name, std::span<std::uint8_t> destination);

void OpenTextFile(Machine& m, std::string_view name, int channel);
std::int16_t ReadNumber(Machine& m, int channel);
std::string ReadTextItem(Machine& m, int channel);

// Opens for binary reading; a missing file is created empty.
void OpenBinaryFile(Machine& m, std::string_view name, int channel);
// Bytes past the end of the file read as 0.
std::string ReadBinaryText(Machine& m, int channel, int count);
std::int16_t ReadBinaryWord(Machine& m, int channel);

void CloseAllFiles(Machine& m);

void RewindTable(Machine& m);
std::int16_t ReadTableNumber(Machine& m);

// The item scanner shared by text channels and the number table. `position`
// advances past the item and its separator. Returns false when no item is left.
bool ScanItem(std::span<const char> data, std::size_t& position, std::string& item, bool numeric);
// Converts a number item to the nearest integer; false when out of 16-bit range.
bool ConvertNumberItem(std::string_view item, std::int16_t& value);
