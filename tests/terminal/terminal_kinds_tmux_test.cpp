// The game on terminals other than the pane's own: what terminfo says of
// TERM decides what is sent (a terminal that cannot address its cursor is
// refused, a VT100 plays without what it lacks), the closing text comes in
// the locale's character set, and pixel pictures the terminal does not show
// are drawn in cells instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "tests/terminal/terminal_game.h"
#include "tests/terminal/tmux_session.h"

namespace {

// The keys the game has read so far, by the session it keeps.
int KeysRead(TerminalGame& game) {
  return static_cast<int>(RecordedKeyNames(game.folder() / "state" / "marrowdeep" / "session.script").size());
}

// Sends keys by their tmux names and waits until the game has read `count`.
void Press(TerminalGame& game, const std::string& keys, int count = 1) {
  const int before = KeysRead(game);
  game.session().Send(keys);
  ASSERT_TRUE(Eventually([&] { return KeysRead(game) >= before + count; })) << keys;
}

TEST(TerminalKinds, ATerminalThatCannotAddressItsCursorIsRefusedWithOneLine) {
  TerminalGame game(MARROWDEEP_TERM, "TERM=dumb");
  ASSERT_TRUE(game.Ended());
  EXPECT_EQ(game.ExitStatus(), 1);
  const std::string errors = ReadWholeFile(game.folder() / "stderr");
  EXPECT_EQ(errors,
            "marrowdeep-term: the terminal (TERM=dumb) cannot move its cursor to a row and column, which the game "
            "needs\n");
  // Nothing reached the terminal: not a mode, not a blank.
  const std::string text = game.session().CaptureText();
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return c == '\n'; })) << text;
  game.ExpectRestored();
}

TEST(TerminalKinds, AVt100PlaysWithoutTheAlternateScreen) {
  std::vector<Step> steps = ToTheFirstTown();
  for (const char* key : {"down", "down", "down", "down", "down", "down", "down", "down", "left", "left"}) {
    std::string name = key;
    name[0] = static_cast<char>(std::toupper(name[0]));
    steps.push_back({std::string("key ") + key, name});
  }
  TempFolder shots;
  const std::vector<RgbImage> expected = ReplayShots(steps, shots.path());
  TerminalGame game(MARROWDEEP_TERM, "TERM=vt100");
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i].tmux.empty()) game.session().Send(steps[i].tmux);
    ASSERT_TRUE(ShowsPicture(game, expected[i])) << "after step " << i << " (" << steps[i].replay << ")";
    EXPECT_EQ(game.session().Format("#{alternate_on}"), "0");
  }
  game.session().Send("C-c");
  game.ExpectRestored();
  // The picture is cleared away, the screen's text (the view's corner)
  // printed from the top.
  const std::string text = game.session().CaptureText();
  EXPECT_TRUE(text.starts_with(" 11            1\n")) << text.substr(0, 200);
  EXPECT_EQ(text.find("\xe2\x96"), std::string::npos) << "a block of the picture is left";
}

TEST(TerminalKinds, TheClosingTextComesInTheLocalesCharacterSet) {
  TerminalGame game(MARROWDEEP_TERM, "LC_ALL=C");
  // The title picture is up (in blanks of colour) once the loading screen's
  // text is gone; a key sent before the game has the terminal would be
  // echoed onto the main screen.
  ASSERT_TRUE(Eventually([&] {
    const std::string text = game.session().CaptureText();
    return !game.Frames().empty() && std::none_of(text.begin(), text.end(), [](char c) { return std::isalpha(c); });
  }));
  Press(game, "Space");
  Press(game, "Enter");
  Press(game, "-l Arden", 5);
  Press(game, "Enter");
  // The closing screen's key: a session that reaches it is no longer kept,
  // so it is waited for by what the pane shows.
  game.session().Send("-l s");
  ASSERT_TRUE(Eventually([&] { return game.session().CaptureText().find("Thanks for playing") != std::string::npos; }));
  game.session().Send("Space");
  game.ExpectRestored();
  EXPECT_EQ(game.ExitStatus(), 0);
  const std::string text = game.session().CaptureText();
  EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
  EXPECT_NE(text.find("Thanks for playing the Demo version of Marrowdeep"), std::string::npos) << text;
  // The frame's blocks as their stand-in.
  EXPECT_TRUE(text.starts_with(std::string(80, '#') + "\n")) << text.substr(0, 200);
}

TEST(TerminalKinds, PixelsTheTerminalDoesNotShowAreDrawnInCells) {
  TempFolder shots;
  const RgbImage title = ReplayShots({{"", ""}}, shots.path())[0];
  for (const char* protocol : {"sixel", "kitty"}) {
    SCOPED_TRACE(protocol);
    // tmux 3.3 shows neither, and says so when asked.
    TerminalGame game(MARROWDEEP_TERM, "", kPaneColumns, kPaneRows, std::string("--pixels ") + protocol);
    EXPECT_TRUE(ShowsPicture(game, title));
    EXPECT_NE(ReadWholeFile(game.folder() / "stderr")
                  .find(std::string("marrowdeep-term: the terminal does not show ") + protocol + " pictures"),
              std::string::npos);
    game.session().Send("C-c");
    game.ExpectRestored();
  }
}

}  // namespace
