/*
 * Loads the terminal's entry, asks it for one number and frees it again.
 */
#include "platform/terminal/terminfo_colours.h"

#include <term.h>

int TerminfoColours(int fd) {
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) return -1;  // ERR
  char name[] = "colors";
  const int colours = tigetnum(name);
  del_curterm(cur_term);
  return colours;
}
