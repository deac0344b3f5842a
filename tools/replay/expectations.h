// The checks a replay script makes with `expect`. Each returns an empty text
// when the check holds, and otherwise says what the screen or the state held.
#pragma once

#include <string>
#include <string_view>

#include "session/state_line.h"

struct Game;
struct ScreenState;

// A field of the state line (or "PlayerState.Gold" and the like) against its
// JSON text: `3`, `"graphics256"`, `["GameLoop","WaitKey"]`.
std::string CheckField(const StateFields& fields, std::string_view name, std::string_view expectedJson);

// The colour index of one pixel of a graphics screen.
std::string CheckPixel(const ScreenState& screen, int x, int y, int colour);

// Text as the bitmap font draws it at (x, y) with that scale and colour: every
// dot of each glyph shows the colour and no empty dot does. `cp437` is the text
// in the game's own character codes.
std::string CheckDrawnText(const Game& g, int x, int y, int scale, int colour, std::string_view cp437);

// The screen's fingerprint (ScreenFingerprint) against the one expected.
std::string CheckScreenFingerprint(const ScreenState& screen, std::string_view expected);

// One row (1..25) of the text grid as a player sees it: characters in colour
// 0 (black on black) read as blanks, and blanks at the end are ignored.
std::string CheckTextRow(const ScreenState& screen, int row, std::string_view utf8);
