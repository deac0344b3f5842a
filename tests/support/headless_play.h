// Playing a program on the headless backend in a test, as the fixtures of a
// machine (test_machine.h) and of a whole game (test_game.h) both do: keys
// handed over one at a time, each at its next idle point, a run that must end
// the program, and the screen read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"

struct KeyFeeder {
  std::deque<std::string> keys;

  void Type(std::initializer_list<std::string> more) { keys.insert(keys.end(), more); }
  // One key for each character.
  void TypeText(const std::string& text) {
    for (char c : text) keys.push_back(std::string(1, c));
  }

  // Called at every idle point: the next key. With none left, a fatal error's
  // report gets the key it waits for; any other wait that never ends is a
  // test that forgot a key, stopped here rather than left spinning.
  void FeedAtIdle(Machine& m) {
    if (!keys.empty()) {
      KeyPressed(m.keyboard, keys.front(), 0, false);
      keys.pop_front();
      idlesWithoutKeys_ = 0;
    } else if (!m.waiting.empty() && m.waiting.back() == "FatalError") {
      KeyPressed(m.keyboard, " ", 0, false);
    } else if (++idlesWithoutKeys_ > kMostIdlesWithoutKeys) {
      throw std::runtime_error("the program waits for a key the test never gives");
    }
  }

 private:
  static constexpr long kMostIdlesWithoutKeys = 100000;
  long idlesWithoutKeys_ = 0;
};

// Runs `action`, which must end the program; returns how it ended.
inline ProgramEnd RunToEnd(const std::function<void()>& action) {
  try {
    action();
  } catch (const ProgramEnd& end) {
    return end;
  }
  throw std::runtime_error("the program did not end");
}

// Row `row` (from 1) of the text screen, its trailing blanks dropped.
inline std::string TextRow(const ScreenState& screen, int row) {
  std::string line;
  for (int col = 0; col < TextColumns(screen); ++col) {
    line += static_cast<char>(screen.text[static_cast<std::size_t>((row - 1) * kMaxTextColumns + col)].ch);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

inline std::uint8_t PixelAt(const ScreenState& screen, int x, int y) {
  return screen.pixels[static_cast<std::size_t>(y) * ScreenWidth(screen) + static_cast<std::size_t>(x)];
}
