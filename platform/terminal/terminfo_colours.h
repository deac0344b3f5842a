// What terminfo says of a terminal's colours. Alone in its file: the terminfo
// header defines macros named like everyday words (columns, lines).
#pragma once

// The number of colours of the terminal on `fd` by its TERM entry; -1 when
// terminfo knows nothing of it.
int TerminfoColours(int fd);
