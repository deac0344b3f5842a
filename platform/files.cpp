// Files, channels and the embedded number table.
#include "platform/files.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <new>
#include <system_error>

#include "platform/fatal.h"
#include "platform/host_files.h"
#include "platform/machine.h"

namespace fs = std::filesystem;

namespace {

// A file the program cannot open or read ends it as the old system did; the
// player also learns which file it was and why, on standard error.
[[noreturn]] void FileError(Machine& m, int number, std::string_view service, const fs::path& path,
                            std::string_view reason) {
  // Written before FatalError, which does not return and whose own report names neither the path
  // nor the reason.
  std::cerr << "marrowdeep: cannot open " << path.string() << ": " << reason << '\n';
  FatalError(m, number, service);
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because this form of std::equal takes no end for b and would read
  // past a shorter one. The casts matter because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// The entry of `directory` whose name matches `name` regardless of case; an
// exact match wins over the others. Empty when there is none.
fs::path FindEntry(const fs::path& directory, const std::string& name) {
  std::error_code ec;
  // An exact spelling is settled without listing the directory. Otherwise the lowest name in byte
  // order wins, since the listing order is unspecified: for "town1.map", "TOWN1.MAP" is chosen
  // over "Town1.map" because 'O' sorts before 'o'. An error while listing ends the loop instead of
  // throwing.
  if (fs::exists(directory / name, ec)) return directory / name;
  fs::path found;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (SameIgnoringCase(entry, name) && (found.empty() || entry < found.filename().string())) found = it->path();
  }
  return found;
}

// Refuses empty names, control characters and the listed signs; separators pass and are split
// later. Without the unsigned cast, bytes from 128 up could count as negative and be refused as
// control characters.
bool AcceptableName(std::string_view name) {
  if (name.empty()) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || std::string_view("*?\"<>|").find(c) != std::string_view::npos;
  });
}

// Empty components are dropped, so doubled, leading and trailing separators leave no trace:
// "\maps\\Town1.map" gives "maps" and "Town1.map". A name made only of separators gives an empty
// list, which callers must expect.
std::vector<std::string> SplitComponents(std::string_view name) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : name) {
    if (c == '\\' || c == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// Walks the directory components of a name; every one must exist.
fs::path WalkDirectories(Machine& m, std::string_view name, const std::vector<std::string>& parts, std::size_t count) {
  const bool absolute = !name.empty() && (name.front() == '\\' || name.front() == '/');
  fs::path at = absolute ? fs::path("/") : m.files.currentDirectory.lexically_normal();
  // A normalised path such as "data/" ends in an empty file name, and its parent_path is just
  // "data". Dropping that trailing slash here makes a later ".." really climb one level. The root
  // is left as it is.
  if (!at.has_filename() && at.has_parent_path() && at != at.root_path()) at = at.parent_path();
  std::error_code ec;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& part = parts[i];
    if (part == ".") continue;
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    // FindEntry also matches plain files, hence the separate directory test. Both failures carry
    // the service name "ChangeDirectory", even when the walk was started by ResolveFileName, so
    // they report the same address.
    const fs::path next = FindEntry(at, part);
    if (next.empty()) FileError(m, err::PathNotFound, "ChangeDirectory", at / part, "No such directory");
    if (!fs::is_directory(next, ec)) FileError(m, err::PathNotFound, "ChangeDirectory", next, "Not a directory");
    at = next;
  }
  return at;
}

std::string_view WithoutTrailingBlanks(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

// The whole file. One that exists but cannot be used (a directory, a device,
// a pipe, one without permission, or one larger than any file of its kind or
// than memory allows) stops the program with "Path/File access error".
std::vector<std::uint8_t> ReadWholeFile(Machine& m, const fs::path& path, FileKind kind, std::string_view service) {
  std::vector<std::uint8_t> bytes;
  HostRead result = HostRead::Refused;
  // HostReadReason is given errno after the read, so a value left over from an earlier call must
  // not be taken for this one's.
  errno = 0;
  try {
    result = ReadHostFile(path, LargestFile(kind), bytes);
  } catch (const std::bad_alloc&) {
    result = HostRead::TooLarge;
  }
  if (result == HostRead::Read) return bytes;
  FileError(m, err::PathFileAccessError, service, path, HostReadReason(result, errno, LargestFile(kind)));
}

// Channel numbers run from 1 to 255, and a number in use must be closed before it is opened again.
// The new entry starts at position 0. The returned reference stays valid while other channels are
// added, because std::map does not move its entries, but not after CloseAllFiles.
Channel& OpenChannel(Machine& m, int channel, ChannelKind kind, std::string_view service) {
  if (channel < 1 || channel > 255) FatalError(m, err::BadFileNameOrNumber, service);
  if (m.files.channels.contains(channel)) FatalError(m, err::FileAlreadyOpen, service);
  Channel& c = m.files.channels[channel];
  c.kind = kind;
  return c;
}

// Finds an open channel without ever creating one; operator[] here would quietly add an empty
// channel for an unknown number. Reading a text channel as binary, or the reverse, is a "Bad file
// mode".
Channel& ReadingChannel(Machine& m, int channel, ChannelKind kind, std::string_view service) {
  auto it = m.files.channels.find(channel);
  if (it == m.files.channels.end()) FatalError(m, err::BadFileNameOrNumber, service);
  if (it->second.kind != kind) FatalError(m, err::BadFileMode, service);
  return it->second;
}

// Only a view of the channel's bytes: it must not outlive them or a change of the vector.
std::span<const char> AsChars(const std::vector<std::uint8_t>& bytes) {
  return std::span<const char>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

}  // namespace

fs::path ResolveFileName(Machine& m, std::string_view rawName, bool mustExist) {
  const std::string_view name = WithoutTrailingBlanks(rawName);
  if (!AcceptableName(name)) FatalError(m, err::BadFileName, "OpenFile");
  const std::vector<std::string> parts = SplitComponents(name);
  // A name such as "\" passes AcceptableName but has no components, and parts.size() - 1 below
  // would wrap around.
  if (parts.empty()) FatalError(m, err::BadFileName, "OpenFile");
  const fs::path directory = WalkDirectories(m, name, parts, parts.size() - 1);
  const std::string& file = parts.back();
  if (file == "." || file == "..") FatalError(m, err::PathFileAccessError, "OpenFile");
  const fs::path found = FindEntry(directory, file);
  // Called before the test for a missing file, so the listener also hears names that turn out not
  // to exist. A name whose directory is missing has already stopped in WalkDirectories and is not
  // heard.
  if (m.files.onResolved) m.files.onResolved(found.empty() ? directory / file : found);
  if (!found.empty()) return found;
  if (mustExist) FileError(m, err::FileNotFound, "OpenFile", directory / file, "No such file");
  return directory / file;
}

// The directory test runs before each component is looked up, so the last one may be a file or a
// folder. A name without components gives back the folder itself.
fs::path FindGameFile(const fs::path& folder, std::string_view name) {
  fs::path at = folder;
  std::error_code ec;
  for (const std::string& part : SplitComponents(WithoutTrailingBlanks(name))) {
    if (!fs::is_directory(at, ec)) return {};
    at = FindEntry(at, part);
    if (at.empty()) return {};
  }
  return at;
}

void ChangeDirectory(Machine& m, std::string_view rawPath) {
  const std::string_view path = WithoutTrailingBlanks(rawPath);
  if (!AcceptableName(path)) FatalError(m, err::BadFileName, "ChangeDirectory");
  const std::vector<std::string> parts = SplitComponents(path);
  // Every component must be a directory here, so all are walked. The assignment happens only once
  // the walk has succeeded; a failing one leaves the current directory unchanged.
  m.files.currentDirectory = WalkDirectories(m, path, parts, parts.size());
}

void LoadBlockFile(Machine& m, std::string_view name, std::span<std::uint8_t> destination) {
  const fs::path path = ResolveFileName(m, name, true);
  const std::vector<std::uint8_t> bytes = ReadWholeFile(m, path, FileKind::Block, "LoadBlockFile");
  // Header: identification byte, saved segment, saved offset, block length.
  constexpr std::size_t kHeader = 7;
  // Must precede the next line, which reads bytes 5 and 6.
  if (bytes.size() < kHeader) FatalError(m, err::BadFileMode, "LoadBlockFile");
  // Low byte first: 0x40 then 0x1F gives 0x1F40, or 8000. Bytes in the file after the block are
  // ignored, and the destination beyond the block's length keeps its contents.
  const std::size_t length = bytes[5] | static_cast<std::size_t>(bytes[6]) << 8;
  if (bytes.size() < kHeader + length || length > destination.size()) FatalError(m, err::BadFileMode, "LoadBlockFile");
  std::copy_n(bytes.begin() + kHeader, length, destination.begin());
}

void OpenTextFile(Machine& m, std::string_view name, int channel) {
  const fs::path path = ResolveFileName(m, name, true);
  std::vector<std::uint8_t> data = ReadWholeFile(m, path, FileKind::Text, "OpenTextFile");
  // The channel is claimed only after the file has been read, so a missing or unreadable file is
  // reported ahead of a bad or busy channel number.
  OpenChannel(m, channel, ChannelKind::Text, "OpenTextFile").data = std::move(data);
}

std::int16_t ReadNumber(Machine& m, int channel) {
  Channel& c = ReadingChannel(m, channel, ChannelKind::Text, "ReadNumber");
  std::string item;
  // ScanItem moves the channel's own position, so successive calls return successive items, and
  // ReadNumber and ReadTextItem can be mixed on one channel.
  if (!ScanItem(AsChars(c.data), c.position, item, true)) FatalError(m, err::InputPastEnd, "ReadNumber");
  std::int16_t value = 0;
  if (!ConvertNumberItem(item, value)) FatalError(m, err::Overflow, "ReadNumber");
  return value;
}

std::string ReadTextItem(Machine& m, int channel) {
  Channel& c = ReadingChannel(m, channel, ChannelKind::Text, "ReadTextItem");
  std::string item;
  if (!ScanItem(AsChars(c.data), c.position, item, false)) FatalError(m, err::InputPastEnd, "ReadTextItem");
  return item;
}

void OpenBinaryFile(Machine& m, std::string_view name, int channel) {
  // With mustExist false, a missing file comes back as the directory plus the name as the game
  // spelled it, which is the spelling it is then created with.
  const fs::path path = ResolveFileName(m, name, false);
  // A missing file is created empty, but never through a link at its name: a
  // dangling link is left alone, and reading it then fails.
  std::error_code ec;
  if (!fs::exists(path, ec) && !CreateEmptyFileIfAbsent(path)) {
    FileError(m, err::PathFileAccessError, "OpenBinaryFile", path, std::strerror(errno));
  }
  std::vector<std::uint8_t> data = ReadWholeFile(m, path, FileKind::Binary, "OpenBinaryFile");
  OpenChannel(m, channel, ChannelKind::Binary, "OpenBinaryFile").data = std::move(data);
}

// The text starts as zeros and only bytes inside the file are copied over them. The position still
// advances by the full count: at position 2 of a 3-byte file, reading 2 gives the last byte and a
// 0, and leaves the position at 4.
std::string ReadBinaryText(Machine& m, int channel, int count) {
  Channel& c = ReadingChannel(m, channel, ChannelKind::Binary, "ReadBinaryText");
  if (count < 0) FatalError(m, err::IllegalFunctionCall, "ReadBinaryText");
  std::string text(static_cast<std::size_t>(count), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (c.position + i < c.data.size()) text[i] = static_cast<char>(c.data[c.position + i]);
  }
  c.position += text.size();
  return text;
}

std::int16_t ReadBinaryWord(Machine& m, int channel) {
  const std::string two = ReadBinaryText(m, channel, 2);
  // Low byte first, as a signed word: 0xFE 0xFF gives -2. The casts to uint8_t keep a negative
  // char from spreading its sign into the high byte: 0x80 0x01 must give 384, not -128.
  return static_cast<std::int16_t>(static_cast<std::uint8_t>(two[0]) | static_cast<std::uint8_t>(two[1]) << 8);
}

// Channels hold whole files in memory and no host handle, so dropping them is all that closing
// takes.
void CloseAllFiles(Machine& m) { m.files.channels.clear(); }

void RewindTable(Machine& m) { m.table.position = 0; }

std::int16_t ReadTableNumber(Machine& m) {
  std::string item;
  // Shares the text channels' scanner, with the position kept in the machine between calls until
  // RewindTable resets it. Running out is "Out of DATA" here, not "Input past end of file".
  if (!ScanItem(std::span<const char>(m.table.items.data(), m.table.items.size()), m.table.position, item, true)) {
    FatalError(m, err::OutOfData, "ReadTableNumber");
  }
  std::int16_t value = 0;
  if (!ConvertNumberItem(item, value)) FatalError(m, err::Overflow, "ReadTableNumber");
  return value;
}
