// The character set of the locale the program runs in, for what it prints
// on standard output (the closing text): the player's terminal shows that
// set, which may have no block or line characters at all.
#pragma once

#include <string>

#include "platform/closing_text.h"

// The locale's character set as nl_langinfo names it ("UTF-8",
// "ANSI_X3.4-1968", "ISO-8859-1"), once LC_CTYPE is set from the environment.
std::string LocaleCodeset();

// Each code of the PC character set in `codeset`: the character itself where
// the set has it, else its ASCII stand-in.
CodeBytes CodeBytesIn(const std::string& codeset);
