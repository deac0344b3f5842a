#include <gtest/gtest.h>

#include "platform/screen.h"
#include "shell/game.h"
#include "shell/program.h"
#include "tests/support/test_machine.h"

namespace {

// Runs the whole program with keys given at its idle points; the list ends
// with lower-case s so that the program ends.
struct LoopRun {
  HeadlessBackend backend;
  Game g{backend};
  std::vector<std::string> rowOneSeen;
  std::vector<std::int16_t> redrawSeen;
  ProgramEnd end;

  explicit LoopRun(std::vector<std::string> keys) {
    std::size_t next = 0;
    backend.onIdle = [&, keys](Machine&) {
      std::string row;
      for (int c = 0; c < 40; ++c) row += static_cast<char>(g.screen.text[c].ch);
      rowOneSeen.push_back(row);
      redrawSeen.push_back(g.RedrawOnKey);
      if (next < keys.size()) KeyPressed(g.keyboard, keys[next++], 0, false);
    };
    try {
      RunProgram(g);
    } catch (const ProgramEnd& e) {
      end = e;
    }
  }
};

TEST(GameLoop, PrintsTheViewOriginEveryTurnAndEndsOnLowerCaseS) {
  LoopRun run({"", "S", "x", "s"});
  EXPECT_EQ(run.end.reason, EndReason::Normal);
  EXPECT_EQ(run.g.screen.mode, ModeText80) << "ended on the closing screen";
  ASSERT_GE(run.rowOneSeen.size(), 4u);
  // The first poll comes before the first turn has printed anything.
  EXPECT_EQ(run.rowOneSeen[0], std::string(40, ' '));
  for (std::size_t i = 1; i < run.rowOneSeen.size(); ++i) EXPECT_EQ(run.rowOneSeen[i].substr(0, 17), " 0             0 ");
  EXPECT_EQ(run.g.screen.cursorRow, 10) << "the closing screen's last line was printed";
}

TEST(GameLoop, AnArrowKeySetsTheRedrawFlagForTheRestOfTheRun) {
  LoopRun run({"a", kKeyLeft, "b", "s"});
  ASSERT_GE(run.redrawSeen.size(), 4u);
  EXPECT_EQ(run.redrawSeen[1], 0) << "a letter does not set it";
  EXPECT_EQ(run.redrawSeen[2], -1);
  EXPECT_EQ(run.redrawSeen[3], -1);
}

TEST(GameLoop, StartsInTheGraphicsModeWithTheGeneratorSeededFromTheClock) {
  HeadlessBackend a(8 * 3600 * 1000), b(9 * 3600 * 1000);
  Game ga(a), gb(b);
  for (Game* g : {&ga, &gb}) {
    static_cast<HeadlessBackend*>(g->backend)->onIdle = [g](Machine&) {
      if (g->screen.mode != ModeGraphics256) throw std::runtime_error("wrong mode");
      KeyPressed(g->keyboard, "s", 0, false);
    };
    try {
      RunProgram(*g);
    } catch (const ProgramEnd&) {
    }
  }
  EXPECT_NE(ga.random.state, gb.random.state);
  EXPECT_NE(ga.random.state, 0x50000u);
}

}  // namespace
