// The keyboard as the game reads it: key texts ("" for none, one character, or
// NUL + scan code) taken in order from a bounded type-ahead buffer.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

struct Machine;

// Scan codes of the keys without a character code.
namespace scan {
inline constexpr char Up = 72, Down = 80, Left = 75, Right = 77;
inline constexpr char Home = 71, End = 79, PageUp = 73, PageDown = 81;
inline constexpr char Insert = 82, Delete = 83;
inline constexpr char F1 = 59;  // F1..F10 are 59..68
}  // namespace scan

// Key texts of the keys the game tests.
inline const std::string kKeyUp{'\0', scan::Up};
inline const std::string kKeyDown{'\0', scan::Down};
inline const std::string kKeyLeft{'\0', scan::Left};
inline const std::string kKeyRight{'\0', scan::Right};
inline const std::string kKeyEnter{"\r"};
inline const std::string kKeyEscape{"\x1b"};
inline const std::string kKeyBackspace{"\b"};

struct QueuedKey {
  std::string text;
  int physicalKey = 0;  // identity of the key that made it (0: none known)
  bool isRepeat = false;
};

struct KeyboardState {
  static constexpr std::size_t kCapacity = 16;
  std::deque<QueuedKey> buffer;
  // The scan-code character of a two-character key whose NUL was returned by
  // ReadKeyChar; the next read returns it.
  std::string pendingSecondHalf;
};

// Backend side: a key went down (or auto-repeated) or up. A full buffer drops the
// key. Repeats never pile up: at most one repeat of a key waits in the buffer,
// and releasing the key removes its waiting repeat.
void KeyPressed(KeyboardState& kb, std::string text, int physicalKey, bool isRepeat);
void KeyReleased(KeyboardState& kb, int physicalKey);
bool KeyBufferFull(const KeyboardState& kb);

// Game side.
std::string PollKey(Machine& m);
std::string ReadKeyChar(Machine& m);
std::string InputLine(Machine& m, std::string_view prompt, bool questionMark);

// The name InputLine's Waiting scope takes: the game reads a typed line.
inline constexpr std::string_view kInputLineRoutine = "InputLine";

// Longest line InputLine accepts.
inline constexpr std::size_t kInputLineMax = 255;

// Whether a key text is the letter `upper` typed in either case.
inline bool IsLetterKey(std::string_view key, char upper) {
  return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}
