#include "platform/closing_text.h"

#include <string_view>

#include "platform/charset/charset.h"

CodeBytes Utf8CodeBytes() {
  CodeBytes codes;
  for (int code = 0; code < 256; ++code) codes[code] = Cp437ToUtf8(std::string(1, static_cast<char>(code)));
  return codes;
}

CodeBytes AsciiCodeBytes() {
  CodeBytes codes;
  for (int code = 0; code < 256; ++code) codes[code] = std::string(1, Cp437ToAscii(static_cast<std::uint8_t>(code)));
  return codes;
}

std::string ScreenText(const ScreenState& screen, const CodeBytes& codes) {
  std::string text;
  std::size_t keep = 0;  // length of text up to the last row with something on it
  for (int row = 1; row <= kTextRows; ++row) {
    std::string bytes = VisibleTextRow(screen, row);
    // Code 0 shows as a blank, so it is trimmed like one.
    const std::size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    for (char c : bytes) text += codes[static_cast<std::uint8_t>(c)];
    text += '\n';
    if (!bytes.empty()) keep = text.size();
  }
  text.resize(keep);
  return text;
}

std::string ScreenTextUtf8(const ScreenState& screen) { return ScreenText(screen, Utf8CodeBytes()); }
