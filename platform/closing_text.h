// The closing screen's text, which the program leaves behind when it ends: on
// standard output after a window or a terminal closes, below a browser page's
// canvas.
#pragma once

#include <string>

#include "platform/screen.h"

// The rows of the current text grid as UTF-8, each ending in a newline, blanks
// at the end of a row trimmed and blank rows at the end dropped.
std::string ScreenTextUtf8(const ScreenState& screen);
