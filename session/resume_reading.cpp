/*
 * Turns a recording's text into the polls a resume plays back, in two passes. The first follows
 * the chain of checks to find where the last one ends; the second reads only the lines before that
 * point and takes the start time, version, data fingerprint and polls from them. A refusal in
 * either pass returns nothing, so a caller never gets a partly filled reading.
 */
#include "session/resume_reading.h"

#include <string>

#include "session/recording_checks.h"
#include "session/recording_lines.h"
#include "session/recording_words.h"

namespace {

// A checked line a recording is made of, taken into `reading`; false, with
// `refusal` set, for any other.
bool TakeLine(std::string_view line, ResumeReading& reading, std::optional<std::int64_t>& at, std::string& refusal) {
  const std::size_t blank = line.find(' ');
  const std::string_view command = line.substr(0, blank);
  const std::string words(blank == std::string_view::npos ? std::string_view() : line.substr(blank + 1));
  if (command == kAtCommand) {
    std::int64_t micros = 0;
    if (!ReadAtWords(words, micros)) {
      refusal = "an unreadable at line";
      return false;
    }
    // Held until the `keys` line that uses it; another `at` before then replaces it.
    at = micros;
    return true;
  }
  if (command == kKeysCommand) {
    RecordedPoll poll;
    if (!at || !ReadKeysWords(words, poll.keyTexts, refusal)) {
      if (!at) refusal = "keys without the clock before them";
      return false;
    }
    poll.clockMicros = *at;
    // Each `keys` line needs an `at` of its own, so a second `keys` straight after this one is
    // refused.
    at.reset();
    reading.polls.push_back(std::move(poll));
    return true;
  }
  // The recorder's comments and its checks of the state where a run ended.
  if (line.starts_with("#") || command == "expect") return true;
  refusal = "a line no recording holds";
  return false;
}

}  // namespace

std::optional<ResumeReading> ReadForResume(std::string_view text, std::string_view version,
                                           std::string_view dataFingerprint, std::string& refusal) {
  ResumeReading reading;
  std::uint64_t check = kFirstCheck;
  std::size_t checkedEnd = 0;  // where the text after the last check begins
  std::size_t pos = 0;
  while (true) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) break;  // a last line a crash cut off
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    std::uint64_t written = 0;
    // `checkedEnd` stays put here, so the next check line hashes this line together with its
    // neighbours.
    if (!ReadCheckLine(line, written)) continue;
    // `pos` is just past the check line's newline, so this is where that line starts: with a
    // 24-character line and `pos` at 45 it is 20. The hash covers the text up to there, without
    // the check line itself.
    const std::size_t linesEnd = pos - line.size() - 1;
    if (written != NextCheck(check, text.substr(checkedEnd, linesEnd - checkedEnd))) {
      refusal = "it was changed or damaged (a check fails)";
      return std::nullopt;
    }
    check = written;
    checkedEnd = pos;
  }
  reading.checkedText = std::string(text.substr(0, checkedEnd));
  reading.lastCheck = check;

  std::optional<std::string_view> foundVersion, foundData;
  std::optional<std::int64_t> at;
  bool first = true;
  for (std::size_t at_ = 0; at_ < checkedEnd;) {
    const std::size_t end = text.find('\n', at_);
    const std::string_view line = text.substr(at_, end - at_);
    at_ = end + 1;
    if (first) {
      if (!line.starts_with(kClockHeader)) {
        refusal = "it does not begin with the clock";
        return std::nullopt;
      }
      reading.startOfDayMillis = ScriptStartOfDay(std::string(line));
      first = false;
      continue;
    }
    if (line.starts_with(kVersionHeader)) foundVersion = line.substr(kVersionHeader.size());
    if (line.starts_with(kDataHeader)) foundData = line.substr(kDataHeader.size());
    if (!TakeLine(line, reading, at, refusal)) return std::nullopt;
  }
  // Without a single check `checkedEnd` is 0 and the loop above never ran.
  if (first) {
    refusal = "nothing of it is whole";
    return std::nullopt;
  }
  // A missing header leaves the optional empty, which equals no string, so it is refused too, as
  // "none".
  if (foundVersion != version) {
    refusal = "it was played by another version (" + std::string(foundVersion.value_or("none")) + ")";
    return std::nullopt;
  }
  if (foundData != dataFingerprint) {
    refusal = "it was played on other data";
    return std::nullopt;
  }
  return reading;
}
