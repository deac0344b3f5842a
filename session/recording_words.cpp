#include "session/recording_words.h"

#include <cstdio>
#include <span>
#include <string_view>

#include "platform/charset/charset.h"
#include "platform/keyboard.h"

namespace {

struct NamedKey {
  const char* name;
  std::string_view text;
};

// The keys a script names by a word; any other key is its character, or
// code:N and scan:N.
std::span<const NamedKey> NamedKeys() {
  static const NamedKey kNamed[] = {
      {"up", kKeyUp},       {"down", kKeyDown},   {"left", kKeyLeft},   {"right", kKeyRight},
      {"enter", kKeyEnter}, {"esc", kKeyEscape},  {"space", " "},       {"backspace", kKeyBackspace},
  };
  return kNamed;
}

}  // namespace

bool KeyTextForName(const std::string& name, std::string& text) {
  for (const NamedKey& key : NamedKeys()) {
    if (name == key.name) {
      text = key.text;
      return true;
    }
  }
  // Any character code, and any key of a scan code, as a recording names them.
  for (const auto& [prefix, scanCode] : {std::pair{"code:", false}, std::pair{"scan:", true}}) {
    if (!name.starts_with(prefix)) continue;
    int value = -1;
    char tail = 0;
    if (std::sscanf(name.c_str() + 5, "%d%c", &value, &tail) != 1 || value < 0 || value > 255) return false;
    if (name.find_first_not_of("0123456789", 5) != std::string::npos) return false;
    text = scanCode ? std::string{'\0', static_cast<char>(value)} : std::string(1, static_cast<char>(value));
    return true;
  }
  const std::string code = Utf8ToCp437(name);
  if (code.size() == 1 && static_cast<unsigned char>(code[0]) > 32) {
    text = code;
    return true;
  }
  return false;
}

std::string KeyNameForText(const std::string& text) {
  for (const NamedKey& key : NamedKeys()) {
    if (text == key.text) return key.name;
  }
  if (text.size() == 2 && text[0] == '\0') {
    return "scan:" + std::to_string(static_cast<unsigned char>(text[1]));
  }
  if (text.size() == 1) {
    const std::string utf8 = Cp437ToUtf8(text);
    std::string back;
    if (KeyTextForName(utf8, back) && back == text) return utf8;
    return "code:" + std::to_string(static_cast<unsigned char>(text[0]));
  }
  return "";  // not a key text the keyboard makes
}

bool ParseClock(const std::string& text, long long& millis) {
  int h = 0, m = 0, s = 0, fraction = 0;
  char tail = 0;
  const int read = std::sscanf(text.c_str(), "%d:%d:%d.%d%c", &h, &m, &s, &fraction, &tail);
  if (read < 3 || read > 4 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59 || fraction < 0) return false;
  // Two digits (or fewer) are hundredths, three the thousandths a recording
  // writes.
  const std::size_t dot = text.find('.');
  const bool thousandths = read == 4 && text.size() - dot - 1 == 3;
  if (fraction > (thousandths ? 999 : 99)) return false;
  millis = ((h * 60LL + m) * 60 + s) * 1000 + (thousandths ? fraction : fraction * 10);
  return true;
}

std::string TimeOfDayText(long long millis) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", millis / 3'600'000, millis / 60'000 % 60,
                millis / 1000 % 60, millis % 1000);
  return text;
}

bool ParseSeconds(const std::string& text, std::int64_t& micros) {
  // Whole seconds and up to six decimals, read as digits so that what a
  // recording wrote comes back to the microsecond.
  std::size_t at = 0;
  std::int64_t whole = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' && whole < 1'000'000'000) {
    whole = whole * 10 + (text[at++] - '0');
  }
  if (at == 0) return false;
  std::int64_t part = 0;
  int digits = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 6) {
      part = part * 10 + (text[at++] - '0');
      ++digits;
    }
    if (digits == 0) return false;
  }
  if (at != text.size()) return false;
  for (; digits < 6; ++digits) part *= 10;
  micros = whole * 1'000'000 + part;
  return true;
}

std::string ClockText(std::int64_t micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%lld.%06lld", static_cast<long long>(micros / 1'000'000),
                static_cast<long long>(micros % 1'000'000));
  return text;
}
