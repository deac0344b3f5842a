// Reading one edited line from the keyboard with echo at the text cursor.
#include <string>

#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/waiting.h"

namespace {

std::string NextKey(Machine& m) {
  while (true) {
    std::string key = PollKey(m);
    if (!key.empty()) return key;
  }
}

// Moves the cursor back over the last echoed character and blanks its cell.
void EraseLastEcho(Machine& m) {
  ScreenState& s = m.screen;
  if (s.cursorColumn > 1) {
    --s.cursorColumn;
  } else if (s.cursorRow > 1) {
    --s.cursorRow;
    s.cursorColumn = TextColumns(s);
  } else {
    return;
  }
  const int row = s.cursorRow, column = s.cursorColumn;
  PrintText(m, " ");
  s.cursorRow = row;
  s.cursorColumn = column;
}

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The item a typed line holds, or false when it holds more than one (a comma
// outside quotes).
bool SingleItem(std::string_view typed, std::string& item) {
  const std::string_view line = TrimBlanks(typed);
  if (!line.empty() && line.front() == '"') {
    const auto close = line.find('"', 1);
    if (close == std::string_view::npos) {
      item = std::string(line.substr(1));
      return true;
    }
    item = std::string(line.substr(1, close - 1));
    const std::string_view rest = TrimBlanks(line.substr(close + 1));
    return rest.find(',') == std::string_view::npos;
  }
  if (line.find(',') != std::string_view::npos) return false;
  item = std::string(line);
  return true;
}

}  // namespace

std::string InputLine(Machine& m, std::string_view prompt, bool questionMark) {
  Waiting waiting(m);
  while (true) {
    PrintText(m, prompt);
    if (questionMark) PrintText(m, "? ");
    std::string line;
    while (true) {
      const std::string key = NextKey(m);
      if (key == kKeyEnter) break;
      if (key == kKeyBackspace) {
        if (!line.empty()) {
          line.pop_back();
          EraseLastEcho(m);
        }
      } else if (key == kKeyEscape) {  // Escape wipes the whole line
        while (!line.empty()) {
          line.pop_back();
          EraseLastEcho(m);
        }
      } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32 && line.size() < kInputLineMax) {
        line += key;
        PrintText(m, key);
      }
      // Keys without a character (arrows, function keys) and other control
      // codes are not part of a line.
    }
    NewLine(m);
    std::string item;
    if (SingleItem(line, item)) return item;
    PrintLine(m, "Redo from start");
  }
}
