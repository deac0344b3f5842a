// A kept recording's text as the tests read and write it: the key names it
// holds, and lines written as the recorder writes them, each write followed
// by its check.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "session/recording_checks.h"

// The key names of the recording's `keys` lines, in the order the game read
// them.
inline std::vector<std::string> KeyNamesIn(const std::string& recording) {
  std::istringstream in(recording);
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("keys ")) continue;
    std::istringstream words(line.substr(5));
    for (std::string word; words >> word;) keys.push_back(word);
  }
  return keys;
}

// `writes` as the recorder leaves them: each with the check chained over the
// ones before.
inline std::string CheckedRecording(const std::vector<std::string>& writes) {
  std::uint64_t check = kFirstCheck;
  std::string text;
  for (const std::string& lines : writes) {
    check = NextCheck(check, lines);
    text += lines + CheckLine(check);
  }
  return text;
}
