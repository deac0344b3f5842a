#include "platform/terminal/terminfo_colours.h"

#include <term.h>

TerminfoColours ReadTerminfoColours(int fd) {
  TerminfoColours out;
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) return out;  // ERR
  char colours[] = "colors";
  out.colours = tigetnum(colours);
  // An extended capability, given as a flag, a number or a string by the
  // entries that have it.
  char rgb[] = "RGB";
  const char* text = tigetstr(rgb);
  out.rgb = tigetflag(rgb) > 0 || tigetnum(rgb) > 0 || (text != nullptr && text != reinterpret_cast<char*>(-1));
  del_curterm(cur_term);
  return out;
}
