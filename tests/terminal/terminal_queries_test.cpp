/*
 * Feeds raw reply bytes to ReadPixelAnswers and checks the flags it returns, the bytes it leaves
 * over as typed keys, and that Shows agrees with the flag of each protocol.
 */
#include "platform/terminal/terminal_queries.h"

#include <gtest/gtest.h>

namespace {

TEST(PixelAnswers, ReadFromTheTerminalsBytesWithTypedKeysKept) {
  struct Case {
    const char* what;
    std::string bytes;
    bool answered, sixel, kitty;
    // What must be left once the replies are taken out: with keys on both sides, a, the up arrow's
    // sequence and b come back joined in order. A reply cut off before its final c is neither
    // answered nor left over as keys.
    std::string rest;
  } cases[] = {
      {"xterm as a VT340", "\x1b[?63;1;2;4;6;9;15;22c", true, true, false, ""},
      {"tmux 3.3", "\x1b[?1;2c", true, false, false, ""},
      {"attribute 14 is not 4", "\x1b[?62;14;44c", true, false, false, ""},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true, ""},
      {"a refused picture", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c", true, false, false, ""},
      {"keys typed around the answer", "a\x1b[A\x1b[?62;4cb", true, true, false, "a\x1b[Ab"},
      {"no answer yet", "q", false, false, false, "q"},
      {"an answer cut off", "\x1b[?62;4", false, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string rest;
    const PixelAnswers got = ReadPixelAnswers(c.bytes, rest);
    EXPECT_EQ(got.answered, c.answered);
    EXPECT_EQ(got.sixel, c.sixel);
    EXPECT_EQ(got.kitty, c.kitty);
    EXPECT_EQ(rest, c.rest);
    EXPECT_EQ(Shows(got, PixelProtocol::Sixel), c.sixel);
    EXPECT_EQ(Shows(got, PixelProtocol::Kitty), c.kitty);
  }
}

}  // namespace
