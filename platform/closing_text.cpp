#include "platform/closing_text.h"

#include <string_view>

#include "platform/charset/charset.h"

std::string ScreenTextUtf8(const ScreenState& screen) {
  std::string text;
  std::size_t keep = 0;  // length of text up to the last row with something on it
  for (int row = 1; row <= kTextRows; ++row) {
    std::string bytes = VisibleTextRow(screen, row);
    // Code 0 shows as a blank, so it is trimmed like one.
    const std::size_t end = bytes.find_last_not_of(std::string_view(" \0", 2));
    bytes.resize(end == std::string::npos ? 0 : end + 1);
    text += Cp437ToUtf8(bytes);
    text += '\n';
    if (!bytes.empty()) keep = text.size();
  }
  text.resize(keep);
  return text;
}
