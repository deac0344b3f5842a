// The closing screen's text, which the program leaves behind when it ends: on
// standard output after a window or a terminal closes, below a browser page's
// canvas.
#pragma once

#include <array>
#include <string>

#include "platform/screen.h"

// How each code of the PC character set is written in the character set the
// text goes out in.
using CodeBytes = std::array<std::string, 256>;

// Each code as UTF-8; each code as its ASCII stand-in.
CodeBytes Utf8CodeBytes();
CodeBytes AsciiCodeBytes();

// The rows of the current text grid, each ending in a newline, blanks at the
// end of a row trimmed and blank rows at the end dropped; each character
// written as `codes` says.
std::string ScreenText(const ScreenState& screen, const CodeBytes& codes);
// The same in UTF-8.
std::string ScreenTextUtf8(const ScreenState& screen);
