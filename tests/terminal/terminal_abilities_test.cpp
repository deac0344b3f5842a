/*
 * Compares what ReadTerminalAbilities finds in terminfo, and the bytes EnterScreenBytes and
 * LeaveScreenBytes build from it, with expected values for a few terminals. The terminals are
 * looked up by name in the machine's own terminfo database, so the tests need those entries
 * installed.
 */
#include "platform/terminal/terminal_abilities.h"

#include <gtest/gtest.h>

namespace {

// Entries every Debian system has (ncurses-base).
TEST(TerminalAbilities, AsTerminfoDescribesTheTerminal) {
  struct Case {
    const char* term;
    bool addressable, alternateScreen, hiddenCursor, scrollRegion, insertDelete;
  } cases[] = {
      {"xterm-256color", true, true, true, true, true},
      {"tmux-256color", true, true, true, true, true},
      {"vt100", true, false, false, true, false},
      {"dumb", false, false, false, false, false},
      // A cursor that moves, but by bytes the drawing does not write.
      {"vt52", false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const TerminalAbilities got = ReadTerminalAbilities(c.term, -1);
    EXPECT_TRUE(got.described);
    EXPECT_EQ(got.addressable, c.addressable);
    EXPECT_EQ(!got.enterAlternateScreen.empty(), c.alternateScreen);
    EXPECT_EQ(!got.leaveAlternateScreen.empty(), c.alternateScreen);
    EXPECT_EQ(!got.hideCursor.empty(), c.hiddenCursor);
    EXPECT_EQ(got.scrollRegion, c.scrollRegion);
    EXPECT_EQ(got.insertDelete, c.insertDelete);
    // Of the abilities in the table, addressing alone decides a refusal: vt100 passes without an
    // alternate screen or a hidden cursor, while dumb and vt52 are refused.
    EXPECT_EQ(RefusalOf(got, c.term).has_value(), !c.addressable);
    // terminfo's padding is for terminals of the 1980s, not bytes to send.
    EXPECT_EQ(EnterScreenBytes(got).find("$<"), std::string::npos);
    EXPECT_EQ(LeaveScreenBytes(got).find("$<"), std::string::npos);
  }
  const TerminalAbilities unknown = ReadTerminalAbilities("no-such-terminal-anywhere", -1);
  // A name with no entry differs from a poor terminal: dumb is described and refused, this one is
  // undescribed, accepted and sent the full sequence, alternate screen included.
  EXPECT_FALSE(unknown.described);
  EXPECT_FALSE(RefusalOf(unknown, "no-such-terminal-anywhere").has_value());
  EXPECT_EQ(EnterScreenBytes(unknown), "\x1b[?1049h\x1b[?25l\x1b[?7l\x1b[0m\x1b[2J");
}

TEST(TerminalAbilities, ScreenBytesSendOnlyWhatTheTerminalHas) {
  const TerminalAbilities vt100 = ReadTerminalAbilities("vt100", -1);
  EXPECT_EQ(EnterScreenBytes(vt100), "\x1b[?7l\x1b[0m\x1b[2J");
  // No alternate screen to leave: the picture is cleared away instead.
  EXPECT_EQ(LeaveScreenBytes(vt100), "\x1b[0m\x1b[H\x1b[2J\x1b[?7h");
  const TerminalAbilities xterm = ReadTerminalAbilities("xterm-256color", -1);
  EXPECT_TRUE(EnterScreenBytes(xterm).starts_with("\x1b[?1049h"));
  // Leaving the alternate screen and restoring the title come last, so the cursor is shown again
  // before them.
  EXPECT_TRUE(LeaveScreenBytes(xterm).ends_with("\x1b[?1049l\x1b[23;0;0t"));
  EXPECT_NE(LeaveScreenBytes(xterm).find("\x1b[?25h"), std::string::npos);
}

}  // namespace
