/*
 * Paints the farewell text screen and then ends the program, so callers rely on ClosingScreen not
 * coming back. Blocks in two colours make the frame and the panel, and the text lines go on top.
 */
#include "screens/closing_screen.h"

#include <string>

#include "platform/fatal.h"
#include "platform/machine.h"
#include "platform/screen.h"

// Starting at column 3, 29 characters reach column 31; a longer address stops the build.
static_assert(kWebAddress.size() <= 29, "the web address line has room for 29 characters");

void ClosingScreen(Machine& m) {
  SetScreenMode(m, ModeText80);
  SetTextWidth(m, 80);
  ClearScreen(m);
  const std::string block(1, static_cast<char>(219));
  // A dark grey frame one character wide around a black panel, drawn column by
  // column, each column top to bottom.
  SetTextColour(m, 8);
  for (int column = 1; column <= 80; ++column) {
    for (int row = 1; row <= 15; ++row) {
      SetCursor(m, row, column);
      PrintLine(m, block);
    }
  }
  // The second pass leaves out the outermost columns and rows, which stay grey as the frame.
  SetTextColour(m, 0);
  for (int column = 2; column <= 79; ++column) {
    for (int row = 2; row <= 14; ++row) {
      SetCursor(m, row, column);
      PrintLine(m, block);
    }
  }
  SetTextColour(m, 9);
  SetCursor(m, 3, 26);
  PrintLine(m, "Marrowdeep Demo v 1.6");
  SetTextColour(m, 15);
  SetCursor(m, 5, 3);
  PrintLine(m, "Thanks for playing the Demo version of Marrowdeep");
  SetCursor(m, 6, 3);
  PrintLine(m, "For latest updates visit:");
  SetTextColour(m, 14);
  SetCursor(m, 7, 3);
  PrintLine(m, kWebAddress);
  SetCursor(m, 9, 6);
  PrintLine(m, "~~~~~~~~~~~~~~~~~~~~~");
  EndProgram(m);
}
