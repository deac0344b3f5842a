// How the game draws on the terminal it was started in.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/terminal_abilities.h"
#include "platform/terminal/terminal_backend.h"
#include "platform/terminal/terminal_options.h"
#include "platform/terminal/tty.h"
#include "programs/terminal/held_standard_error.h"

// The options of the command line, with what the terminal has (`abilities`),
// the locale's character set (`codeset`, LocaleCodeset) and the colours the
// command line names or else the terminal tells of.
TerminalOptions TerminalOptionsFor(const TerminalCommandLine& line, const Tty& tty,
                                   const TerminalAbilities& abilities, const std::string& codeset);

// The pixel pictures asked for, when the terminal says it shows them; else
// none, the cells drawing the pictures, with one line on standard error. The
// terminal is asked only when pictures are asked for.
PixelProtocol PixelsShown(PixelProtocol asked, Tty& tty);

// The terminal is the game's while this lives: taken (raw input, the
// alternate screen) when it is made, with standard error held meanwhile, and
// given back as it was, then the held errors written out, however the scope
// is left — by the program's end or by an exception on its way to main.
class TerminalTaken {
 public:
  static constexpr std::string_view kSaveTitle = "\x1b[22;0t";
  static constexpr std::string_view kRestoreTitle = "\x1b[23;0t";

  explicit TerminalTaken(Tty& tty) : tty_(tty) {
    tty_.Enter();
    // The terminal's title, which the game may set to tell the player what
    // it did, is saved on the terminal's title stack (where it has one)...
    tty_.Write(kSaveTitle);
  }
  ~TerminalTaken() {
    // ... and put back when the game gives the terminal back.
    tty_.Write(kRestoreTitle);
    tty_.Leave();
    heldErrors_.Release();
  }
  TerminalTaken(const TerminalTaken&) = delete;
  TerminalTaken& operator=(const TerminalTaken&) = delete;

 private:
  HeldStandardError heldErrors_;  // made before the terminal is taken
  Tty& tty_;
};
