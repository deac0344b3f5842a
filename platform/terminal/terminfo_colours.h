// What terminfo says of a terminal's colours. Alone in its file: the terminfo
// header defines macros named like everyday words (columns, lines).
#pragma once

struct TerminfoColours {
  int colours = -1;  // -1: terminfo knows nothing of the terminal
  // The `RGB` capability: the colour numbers are 24-bit RGB values (the
  // `-direct` entries).
  bool rgb = false;
};

// The colours of the terminal on `fd` by its TERM entry.
TerminfoColours ReadTerminfoColours(int fd);
