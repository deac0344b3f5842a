// marrowdeep-term in the smallest terminals, 80x24 and 80x25, played in
// tmux from the title to the closing screen: every text of one glyph row
// that the replay tool's screen holds after the same keys is read back from
// the pane as characters in its place.
#include <gtest/gtest.h>

#include "tests/terminal/replayed_screens.h"
#include "tests/terminal/terminal_game.h"
#include "tests/terminal/text_reading.h"

namespace {

// Waits until the pane shows every small text of the replayed screen.
::testing::AssertionResult ReadsTheTexts(TerminalGame& game, const std::string& script, int columns, int rows) {
  const ReplayedScreen replayed = ScreenAfter(script);
  std::vector<StandingText> texts;
  for (const StandingText& text : StandingTexts(replayed.game->screen)) {
    if (text.height <= 8) texts.push_back(text);
  }
  if (texts.empty()) return ::testing::AssertionFailure() << "the replay's screen holds no text";
  TextReading reading;
  auto allRead = [&] {
    reading = ReadTexts(game.Cells(columns, rows), texts);
    return reading.read == reading.characters;
  };
  if (Eventually(allRead)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << reading.read << " of " << reading.characters << " characters read";
}

class SmallTerminalInTmux : public ::testing::TestWithParam<int> {};

TEST_P(SmallTerminalInTmux, PlaysWithItsTextsReadable) {
  const int rows = GetParam();
  TerminalGame game(MARROWDEEP_TERM, "", 80, rows);
  ASSERT_TRUE(Eventually([&] { return !game.Frames().empty(); }));
  game.session().Send("Space");
  EXPECT_TRUE(ReadsTheTexts(game, kToTheMenu, 80, rows));
  game.session().Send("Enter");
  game.session().Send("-l Arden");
  game.session().Send("Enter");
  game.session().Send("Escape");
  EXPECT_TRUE(ReadsTheTexts(game, kToTheMenu + "key enter\ntype Arden\nkey enter\nkey esc\n", 80, rows));
  game.session().Send("Escape");
  game.session().Send("-l s");
  EXPECT_TRUE(Eventually([&] {
    return game.session().CaptureText().find("Thanks for playing the Demo version of Marrowdeep") != std::string::npos;
  }));
  game.session().Send("Space");
  game.ExpectRestored();
  EXPECT_EQ(game.ExitStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(, SmallTerminalInTmux, ::testing::Values(24, 25),
                         [](const ::testing::TestParamInfo<int>& rows) { return "80x" + std::to_string(rows.param); });

}  // namespace
