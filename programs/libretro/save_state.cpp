/*
 * Turns a save state into text in a fixed-size buffer and back. The reader takes the fields in
 * exactly the order the writer puts them and gives up at the first that does not fit, so a caller
 * gets a whole state or none. The recording comes last, with its length in bytes before it, so its
 * own line breaks need no escaping and the padding after it is left out.
 */
#include "programs/libretro/save_state.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string_view>

namespace {

constexpr std::string_view kMagic = "marrowdeep-libretro-state 1\n";

// Hex keeps a key's text one word on its line, even when it is a space or a line break: byte 10
// becomes "0a". The bytes are taken as unsigned, since a negative char would index outside the
// digits.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += kDigits[c >> 4];
    out += kDigits[c & 15];
  }
  return out;
}

std::optional<std::string> FromHex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (char c : hex.substr(i, 2)) {
      const char* at = std::strchr("0123456789abcdef", c);
      // strchr also finds the string's closing NUL, so a NUL byte needs its own test. For "1b" the
      // value goes 1, then 1 * 16 + 11 = 27.
      if (c == '\0' || at == nullptr) return std::nullopt;
      value = value * 16 + static_cast<int>(at - "0123456789abcdef");
    }
    out += static_cast<char>(value);
  }
  return out;
}

// Reads "WORD value" as the next line; false when the line is another.
template <typename T>
bool ReadField(std::istringstream& in, std::string_view word, T& value) {
  std::string line;
  if (!std::getline(in, line) || line.compare(0, word.size() + 1, std::string(word) + " ") != 0) return false;
  std::istringstream fields(line.substr(word.size() + 1));
  // Nothing but blanks may follow the value: "frames 12" is read, "frames 12 x" is refused.
  return static_cast<bool>(fields >> value) && (fields >> std::ws).eof();
}

}  // namespace

bool WriteSaveState(const SaveState& state, std::span<std::uint8_t> out) {
  std::string text(kMagic);
  text += "frames " + std::to_string(state.frames) + "\nheld";
  for (unsigned key : state.heldKeys) text += " " + std::to_string(key);
  text += "\npad " + std::to_string(state.heldPadControls) + "\nbuffer " + std::to_string(state.buffer.size()) + "\n";
  for (const QueuedKey& key : state.buffer) {
    text += std::to_string(key.physicalKey) + (key.isRepeat ? " 1 " : " 0 ") + Hex(key.text) + "\n";
  }
  text += "recording " + std::to_string(state.recording.size()) + "\n" + state.recording;
  // The text is complete before its size is tested, so a state too large leaves `out` untouched.
  if (text.size() > out.size()) return false;
  std::copy(text.begin(), text.end(), out.begin());
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(text.size()), out.end(), std::uint8_t{0});
  return true;
}

std::optional<SaveState> ReadSaveState(std::span<const std::uint8_t> in) {
  const std::string_view all(reinterpret_cast<const char*>(in.data()), in.size());
  if (!all.starts_with(kMagic)) return std::nullopt;
  // The lines before the recording are short; the recording is taken by its
  // length from where they end.
  std::istringstream head(std::string(all.substr(kMagic.size(), std::min<std::size_t>(all.size(), 1 << 16))));
  SaveState state;
  std::string line;
  std::size_t bufferCount = 0;
  if (!ReadField(head, "frames", state.frames) || state.frames < 0) return std::nullopt;
  if (!std::getline(head, line) || !line.starts_with("held")) return std::nullopt;
  std::istringstream held(line.substr(4));
  for (unsigned key = 0; held >> key;) state.heldKeys.insert(key);
  // The loop stops at the end of the line or at something that is no number; only the first is
  // accepted. A bare "held" gives an empty set.
  if (!held.eof()) return std::nullopt;
  if (!ReadField(head, "pad", state.heldPadControls) || !ReadField(head, "buffer", bufferCount)) return std::nullopt;
  if (bufferCount > KeyboardState::kCapacity) return std::nullopt;
  for (std::size_t i = 0; i < bufferCount; ++i) {
    if (!std::getline(head, line)) return std::nullopt;
    std::istringstream fields(line);
    QueuedKey key;
    int repeat = 0;
    std::string hex;
    if (!(fields >> key.physicalKey >> repeat >> hex) || (repeat != 0 && repeat != 1)) return std::nullopt;
    const std::optional<std::string> text = FromHex(hex);
    if (!text || text->empty()) return std::nullopt;
    key.text = *text;
    key.isRepeat = repeat == 1;
    state.buffer.push_back(std::move(key));
  }
  std::size_t bytes = 0;
  if (!ReadField(head, "recording", bytes)) return std::nullopt;
  const std::streamoff at = head.tellg();
  if (at < 0) return std::nullopt;
  // tellg counts from after the magic line, whose 28 bytes are added back: with 43 bytes of field
  // lines the recording starts at 71.
  const std::size_t start = kMagic.size() + static_cast<std::size_t>(at);
  // The first test keeps the subtraction from wrapping below zero, and subtracting, where start +
  // bytes could overflow, keeps a huge length from passing.
  if (start > all.size() || bytes > all.size() - start) return std::nullopt;
  state.recording = std::string(all.substr(start, bytes));
  return state;
}
