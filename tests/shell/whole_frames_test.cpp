// What a paced display shows of a real game on the shipped content: the
// headless backend's display model runs the window's pacing beside the
// virtual clock. A player pressing a key now and then must see every turn
// whole and once: a step's view together with its coordinates, one picture
// per key that changes the screen, nothing while nothing changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/charset/charset.h"
#include "platform/fatal.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/screen_image.h"
#include "shell/program.h"
#include "world/map_files.h"
#include "world/tile_view.h"

namespace {

// One thing the player does, then this many idle points with no key.
struct Input {
  std::string what;
  std::vector<std::string> keys;
  std::function<void(Game&)> action;  // done instead of keys: a place a player reaches by walking
  int idles = 12;
  std::function<bool(const Game&)> skipIf;  // left out when this holds as its turn comes
};

struct Shown {
  std::size_t input = 0;  // index of the input the picture followed
  std::vector<std::uint8_t> pixels;
  bool inTurnLoop = false;
  bool showsOrigin = false;
};

// The coordinates the turn loop prints at the top left, as the screen's
// pixels hold them: every cell of " Y" padded to the next zone, then " X ".
bool PixelsShowOrigin(const Game& g) {
  std::string text = NumberText(g.ViewY) + " ";
  text.resize(14, ' ');
  text += NumberText(g.ViewX) + " ";
  for (std::size_t column = 0; column < text.size(); ++column) {
    const auto glyph = Glyph8x8(static_cast<std::uint8_t>(text[column]));
    const std::uint8_t colour = g.screen.text[column].colour;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const std::uint8_t want = (glyph[y] & (0x80 >> x)) ? colour : 0;
        if (g.screen.pixels[static_cast<std::size_t>(y) * 320 + column * 8 + x] != want) return false;
      }
    }
  }
  return true;
}

class WholeFrames : public ::testing::Test {
 protected:
  HeadlessBackend backend{21LL * 3600 * 1000 + 40LL * 60 * 1000};
  Game g{backend};
  std::vector<Input> inputs;
  std::size_t next = 0;
  int idlesLeft = 0;
  std::vector<Shown> shown;
  std::vector<std::vector<std::uint8_t>> screenAfter;  // the screen when each input's idles ran out

  void Play() {
    g.files.currentDirectory = GAME_DIR;
    backend.onShow = [&](Machine&) {
      const bool loop = g.waiting.size() == 1 && g.waiting[0] == "GameLoop" && g.screen.mode == ModeGraphics256 &&
                        g.AreaId != 99;
      shown.push_back({next, RenderScreen(g.screen).pixels, loop, loop && PixelsShowOrigin(g)});
    };
    screenAfter.resize(inputs.size());
    backend.onIdle = [&](Machine&) {
      if (idlesLeft-- > 0) return;
      if (next > 0) screenAfter[next - 1] = RenderScreen(g.screen).pixels;
      while (next < inputs.size() && inputs[next].skipIf && inputs[next].skipIf(g)) {
        screenAfter[next++] = RenderScreen(g.screen).pixels;
      }
      if (next == inputs.size()) throw ProgramEnd{0, EndReason::ScriptEnded};
      const Input& input = inputs[next++];
      if (input.action) input.action(g);
      for (const std::string& key : input.keys) KeyPressed(g.keyboard, key, 0, false);
      idlesLeft = input.idles;
    };
    try {
      RunProgram(g);
    } catch (const ProgramEnd& end) {
      ASSERT_EQ(end.reason, EndReason::ScriptEnded) << "the program ended early";
    }
  }

  std::vector<const Shown*> ShownAfter(std::size_t input) const {
    std::vector<const Shown*> pictures;
    for (const Shown& s : shown) {
      if (s.input == input + 1) pictures.push_back(&s);
    }
    return pictures;
  }

  // The input changed the screen and the display shows the result, once.
  void ExpectOneWholePicture(std::size_t i) {
    const std::vector<const Shown*> pictures = ShownAfter(i);
    ASSERT_EQ(pictures.size(), 1u) << inputs[i].what;
    EXPECT_EQ(pictures.back()->pixels, screenAfter[i]) << inputs[i].what;
  }
};

TEST_F(WholeFrames, AWalkAMessageBoxAndABattleShowEachTurnOnceAndWhole) {
  auto key = [](std::string what, std::string k, int idles = 12) {
    return Input{std::move(what), {std::move(k)}, nullptr, idles, nullptr};
  };
  inputs = {key("title picture", " "), key("new game", kKeyEnter), key("B", "B"), key("o", "o"),
            key("name entered", kKeyEnter)};
  const std::size_t firstStep = inputs.size();
  for (const char* k : {"right", "right", "down", "down", "left"}) {
    std::string text;
    ASSERT_TRUE(std::string(k) == "right" || std::string(k) == "down" || std::string(k) == "left");
    text = std::string(k) == "right" ? kKeyRight : std::string(k) == "down" ? kKeyDown : kKeyLeft;
    inputs.push_back(key(std::string("step ") + k, text));
  }
  const std::size_t steps = inputs.size() - firstStep;
  const std::size_t idleInput = inputs.size();
  inputs.push_back(Input{"nothing pressed", {}, nullptr, 60, nullptr});
  const std::size_t signInput = inputs.size();
  inputs.push_back(Input{"in front of the passer-by", {}, [](Game& game) {
                           LoadMap(game, "maps\\town1.map", 1, 20, 26, 1);
                           RedrawScene(game);
                         }, 12, nullptr});
  inputs.push_back(key("the passer-by's box", " "));
  inputs.push_back(key("the box closed", " "));
  inputs.push_back(key("a step away", kKeyUp));
  // The gold caves: left against the rock until a monster comes (one step in 35).
  const std::size_t caveInput = inputs.size();
  inputs.push_back(Input{"into the caves", {}, [](Game& game) {
                           LoadMap(game, "maps\\Cave1.map", 4, 6, 26, 1);
                           RedrawScene(game);
                         }, 12, nullptr});
  auto inBattle = [](const Game& game) {
    return std::find(game.waiting.begin(), game.waiting.end(), "RunBattle") != game.waiting.end();
  };
  for (int i = 0; i < 300; ++i) {
    Input step = key("left in the caves", kKeyLeft);
    step.skipIf = inBattle;
    inputs.push_back(step);
  }
  for (int i = 0; i < 6; ++i) inputs.push_back(key("fight", "1", 40));
  Play();

  for (std::size_t i = 0; i < steps; ++i) ExpectOneWholePicture(firstStep + i);
  EXPECT_TRUE(ShownAfter(idleInput).empty()) << "idle turns show nothing";
  ExpectOneWholePicture(signInput);
  ExpectOneWholePicture(signInput + 1);
  ExpectOneWholePicture(signInput + 2);
  ExpectOneWholePicture(signInput + 3);

  // Each key in the caves shows at most one picture before the battle; the
  // battle's keys show theirs, and the display ends up with every screen.
  bool battle = false;
  for (std::size_t i = caveInput + 1; i < inputs.size(); ++i) {
    if (!ShownAfter(i).empty()) {
      EXPECT_EQ(ShownAfter(i).back()->pixels, screenAfter[i]) << inputs[i].what << " " << i;
    }
    if (inputs[i].what == "left in the caves") {
      EXPECT_LE(ShownAfter(i).size(), 1u) << i;
    } else {
      battle = true;
      EXPECT_FALSE(ShownAfter(i).empty()) << "a battle turn changes the window";
    }
  }
  EXPECT_TRUE(battle);
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return !s.inTurnLoop; }));

  int loopPictures = 0;
  for (const Shown& s : shown) {
    if (!s.inTurnLoop) continue;
    ++loopPictures;
    EXPECT_TRUE(s.showsOrigin) << "a turn-loop picture after input " << s.input << " lacks its coordinates";
  }
  EXPECT_GT(loopPictures, 10);
}

}  // namespace
