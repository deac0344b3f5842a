/*
 * Builds the text of recording lines and takes it apart again, leaving key names and clock
 * notations to session/recording_words. The builders return a line without its newline, which the
 * caller adds; the word readers get only what follows the command.
 */
#include "session/recording_lines.h"

#include <sstream>

#include "platform/headless/headless_backend.h"
#include "session/recording_words.h"

std::string ClockHeaderLine(long long startOfDayMillis) {
  return std::string(kClockHeader) + TimeOfDayText(startOfDayMillis);
}

std::string AtLine(std::int64_t clockMicros) { return std::string(kAtCommand) + " " + ClockText(clockMicros); }

std::string KeysLine(const std::vector<std::string>& names) {
  std::string line(kKeysCommand);
  for (const std::string& name : names) line += " " + name;
  return line;
}

long long ScriptStartOfDay(const std::string& script) {
  long long millis = kNoonMillis;
  if (script.starts_with(kClockHeader)) {
    // The header is 8 characters, so in `# clock 09:30:00.00` with its line break at 19 the count
    // is 11. With no line break the count stays huge and substr takes the rest.
    const std::string first =
        script.substr(kClockHeader.size(), script.find_first_of("\r\n") - kClockHeader.size());
    if (!ParseClock(first, millis)) millis = kNoonMillis;
  }
  return millis;
}

bool ReadAtWords(const std::string& words, std::int64_t& clockMicros) {
  std::istringstream in(words);
  std::string word;
  return static_cast<bool>(in >> word) && ParseSeconds(word, clockMicros);
}

bool ReadKeysWords(const std::string& words, std::vector<std::string>& keyTexts, std::string& error) {
  std::istringstream in(words);
  std::vector<std::string> texts;
  for (std::string name; in >> name;) {
    std::string text;
    if (!KeyTextForName(name, text)) {
      error = "unknown key name " + name;
      return false;
    }
    texts.push_back(text);
  }
  if (texts.empty()) {
    error = "keys needs at least one key name";
    return false;
  }
  // Moved over only now, so a bad name leaves the caller's `keyTexts` as it was.
  keyTexts = std::move(texts);
  return true;
}
