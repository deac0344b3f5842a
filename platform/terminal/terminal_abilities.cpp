#include "platform/terminal/terminal_abilities.h"

// Last: terminfo's header defines macros named like everyday words.
#include <term.h>

namespace {

// A capability's string with its padding ("$<5>", for terminals that needed
// time after a command) taken out; nothing when the entry lacks it.
std::optional<std::string> Capability(const char* name) {
  const char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
  std::string text = value;
  for (std::size_t at; (at = text.find("$<")) != std::string::npos;) {
    const std::size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end + 1 - at);
  }
  return text;
}

// The capability filled in with `a` and `b`, without its padding.
std::optional<std::string> Filled(const char* name, int a, int b = 0) {
  const std::optional<std::string> pattern = Capability(name);
  if (!pattern) return std::nullopt;
  const char* text = tiparm(pattern->c_str(), a, b);
  if (text == nullptr) return std::nullopt;
  return std::string(text);
}

bool Is(const std::optional<std::string>& value, const char* expected) { return value && *value == expected; }

}  // namespace

TerminalAbilities ReadTerminalAbilities(const char* term, int fd) {
  TerminalAbilities abilities;
  int status = 0;
  if (setupterm(term, fd, &status) != 0) {  // ERR
    abilities.described = false;
    return abilities;
  }
  // The drawing's own forms, tried with sample rows and columns.
  abilities.addressable = Is(Filled("cup", 2, 4), "\x1b[3;5H");
  abilities.scrollRegion = Is(Filled("csr", 1, 9), "\x1b[2;10r") && Is(Capability("ri"), "\x1bM");
  abilities.insertDelete = Is(Filled("ich", 3), "\x1b[3@") && Is(Filled("dch", 3), "\x1b[3P");
  const std::optional<std::string> smcup = Capability("smcup"), rmcup = Capability("rmcup");
  abilities.enterAlternateScreen = smcup && rmcup ? *smcup : "";
  abilities.leaveAlternateScreen = smcup && rmcup ? *rmcup : "";
  const std::optional<std::string> civis = Capability("civis"), cnorm = Capability("cnorm");
  abilities.hideCursor = civis && cnorm ? *civis : "";
  abilities.showCursor = civis && cnorm ? *cnorm : "";
  // Many entries (tmux's among them) leave the wrap mode out although every
  // VT100 descendant has it, and a terminal that lacks it ignores the
  // private mode: the drawing counts on a cell in the last column not
  // wrapping, so the DEC mode stands in.
  const std::optional<std::string> rmam = Capability("rmam"), smam = Capability("smam");
  if (rmam && smam) {
    abilities.wrapOff = *rmam;
    abilities.wrapOn = *smam;
  }
  del_curterm(cur_term);
  return abilities;
}

std::optional<std::string> RefusalOf(const TerminalAbilities& abilities, const std::string& termName) {
  if (abilities.addressable) return std::nullopt;
  return "the terminal (TERM=" + termName + ") cannot move its cursor to a row and column, which the game needs";
}

std::string EnterScreenBytes(const TerminalAbilities& abilities) {
  return abilities.enterAlternateScreen + abilities.hideCursor + abilities.wrapOff + "\x1b[0m\x1b[2J";
}

std::string LeaveScreenBytes(const TerminalAbilities& abilities) {
  const std::string clear = abilities.leaveAlternateScreen.empty() ? "\x1b[H\x1b[2J" : "";
  return "\x1b[0m" + clear + abilities.wrapOn + abilities.showCursor + abilities.leaveAlternateScreen;
}
