#include "programs/terminal/terminal_setup.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "platform/terminal/terminfo_colours.h"
#include "programs/run_session.h"

TerminalOptions TerminalOptionsFor(const TerminalCommandLine& line, const Tty& tty) {
  std::setlocale(LC_CTYPE, "");
  TerminalOptions options;
  options.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  const TerminfoColours terminfo = ReadTerminfoColours(tty.inputFd());
  options.depth =
      line.colours.value_or(ChooseColourDepth(EnvironmentVariable("COLORTERM"), terminfo.colours, terminfo.rgb));
  options.symbols = line.symbols;
  options.pixels = line.pixels;
  options.countBytes = line.countBytes;
  return options;
}
