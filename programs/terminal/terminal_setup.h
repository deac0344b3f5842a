// How the game draws on the terminal it was started in.
#pragma once

#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_options.h"
#include "platform/terminal/tty.h"

// The options of the command line, with the character set of the locale
// (which this sets for the program's character handling) and the colours
// the command line names or else the terminal tells of.
TerminalOptions TerminalOptionsFor(const TerminalCommandLine& line, const Tty& tty);
