/*
 * Settles how the game draws before the backend is made. TerminalOptionsFor gathers the options
 * from the command line, the locale and the terminal's description without asking the terminal
 * about pictures; PixelsShown then puts that question and may lower the answer to None.
 */
#include "programs/terminal/terminal_setup.h"

#include "platform/terminal/terminal_queries.h"
#include "platform/terminal/terminfo_colours.h"
#include "programs/run_session.h"

namespace {

// A terminal on the far side of a slow link answers within this; one that
// has not answered by then is taken to show no pictures.
constexpr int kAnswerTimeoutMillis = 2000;

const char* ProtocolName(PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::Sixel: return "sixel";
    case PixelProtocol::Kitty: return "kitty";
    case PixelProtocol::None: break;
  }
  return "off";
}

}  // namespace

TerminalOptions TerminalOptionsFor(const TerminalCommandLine& line, const Tty& tty,
                                   const TerminalAbilities& abilities, const std::string& codeset) {
  TerminalOptions options;
  options.unicode = codeset == "UTF-8";
  const TerminfoColours terminfo = ReadTerminfoColours(tty.inputFd());
  // Colours named on the command line win; otherwise the depth is chosen from COLORTERM and what
  // terminfo tells.
  options.depth =
      line.colours.value_or(ChooseColourDepth(EnvironmentVariable("COLORTERM"), terminfo.colours, terminfo.rgb));
  options.symbols = line.symbols;
  options.pixels = line.pixels;
  options.countBytes = line.countBytes;
  options.scrollRegion = abilities.scrollRegion;
  options.insertDelete = abilities.insertDelete;
  return options;
}

PixelProtocol PixelsShown(PixelProtocol asked, Tty& tty) {
  if (asked == PixelProtocol::None) return asked;
  std::string typed;
  const PixelAnswers answers = AskPixelAnswers(tty.inputFd(), kAnswerTimeoutMillis, typed);
  // Keys the player typed while the answer was awaited were read along with it, and go back so
  // that the game still gets them.
  tty.PutBack(typed);
  if (Shows(answers, asked)) return asked;
  // A terminal that answered without offering the protocol and one that stayed silent both end
  // here; only the wording differs.
  ReportProblem(TerminalCommandLineTable().program, std::string("the terminal does not show ") + ProtocolName(asked) +
                                       " pictures" + (answers.answered ? "" : " (it did not answer)") +
                                       ": they are drawn in character cells");
  return PixelProtocol::None;
}
