// What a terminal can be sent, by its terminfo entry. The drawing writes the
// cursor moves, scroll regions and character shifts that ECMA-48 (the VT100
// and everything after it) names; terminfo decides whether the terminal has
// each of them in that form, and gives the strings of the screen modes
// (alternate screen, cursor, line wrap) sent when the game takes the
// terminal and when it gives it back.
#pragma once

#include <optional>
#include <string>

struct TerminalAbilities {
  bool described = true;   // terminfo has an entry for the terminal
  bool addressable = true; // the cursor moves to a row and column as the drawing asks
  // Empty where the terminal has no such mode.
  std::string enterAlternateScreen = "\x1b[?1049h", leaveAlternateScreen = "\x1b[?1049l";
  std::string hideCursor = "\x1b[?25l", showCursor = "\x1b[?25h";
  std::string wrapOff = "\x1b[?7l", wrapOn = "\x1b[?7h";
  bool scrollRegion = true;  // a band of rows scrolls by a scroll region and (reverse) line feeds
  bool insertDelete = true;  // characters are inserted and deleted along a row
};

// The entry of the terminal named `term` (the environment's TERM when null)
// as the terminal on `fd` would get it. A terminal terminfo does not know is
// taken for the xterm-like one nearly every emulator is (`described` false).
TerminalAbilities ReadTerminalAbilities(const char* term, int fd);

// The one line that refuses a terminal the game cannot draw on ("TERM=dumb
// cannot ..."), or nothing when it can.
std::optional<std::string> RefusalOf(const TerminalAbilities& abilities, const std::string& termName);

// The bytes that take the terminal for the game (its modes, then a clear
// screen) and that give it back. Without an alternate screen the game's
// picture is cleared away on leaving, so that what is printed then stands
// alone.
std::string EnterScreenBytes(const TerminalAbilities& abilities);
std::string LeaveScreenBytes(const TerminalAbilities& abilities);
