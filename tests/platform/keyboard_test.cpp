/*
 * Feeds the keyboard buffer at one end and reads it at the other: keys enter through KeyPressed or
 * the test machine's typing queue and leave through PollKey, ReadKeyChar and InputLine. The tests
 * share the fixture's machine within a case, so each read depends on what earlier reads left in
 * the buffer. The line tests also check the echoed screen rows, since editing changes both the
 * answer and the picture.
 */
#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "platform/screen.h"
#include "tests/support/test_machine.h"

namespace {

using KeyboardTest = GraphicsMachineTest;

TEST_F(KeyboardTest, PollKeyReturnsNothingAtOnceOrTheOldestKey) {
  const auto before = t.backend.NowMicros();
  EXPECT_EQ(PollKey(m), "");
  EXPECT_EQ(t.backend.NowMicros() - before, kFrameMicros) << "an empty poll lets one frame pass";
  KeyPressed(m.keyboard, kKeyUp, 1, false);
  KeyPressed(m.keyboard, "a", 2, false);
  const std::string up = PollKey(m);
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 'H');
  EXPECT_EQ(PollKey(m), "a");
  EXPECT_EQ(PollKey(m), "");
}

TEST_F(KeyboardTest, ReadKeyCharSplitsATwoCharacterKey) {
  KeyPressed(m.keyboard, kKeyRight, 1, false);
  KeyPressed(m.keyboard, kKeyLeft, 2, false);
  EXPECT_EQ(ReadKeyChar(m), std::string(1, '\0'));
  // ReadKeyChar took only the NUL of the right key; the second byte stays at the front, so this
  // poll gets "M" before the left key.
  EXPECT_EQ(PollKey(m), "M");
  EXPECT_EQ(ReadKeyChar(m), std::string(1, '\0'));
  EXPECT_EQ(ReadKeyChar(m), "K");
  t.Type({"z"});
  EXPECT_EQ(ReadKeyChar(m), "z") << "waits until a key comes";
}

TEST_F(KeyboardTest, TheBufferIsBounded) {
  // Presses that find the buffer full are dropped. Forty is enough for this check only while the
  // capacity is no larger.
  for (int i = 0; i < 40; ++i) KeyPressed(m.keyboard, "x", 0, false);
  EXPECT_EQ(m.keyboard.buffer.size(), KeyboardState::kCapacity);
}

TEST_F(KeyboardTest, RepeatsNeverPileUpAndReleaseDropsThem) {
  const int kRight = 79;
  KeyPressed(m.keyboard, kKeyRight, kRight, false);
  for (int i = 0; i < 10; ++i) KeyPressed(m.keyboard, kKeyRight, kRight, true);
  KeyPressed(m.keyboard, "q", 20, true);  // another key's repeat may wait too
  EXPECT_EQ(m.keyboard.buffer.size(), 3u) << "the press, one repeat, the other key";
  // Release removes only the waiting repeat of this physical key, taking the buffer from three
  // entries to two; the other key's repeat is left alone.
  KeyReleased(m.keyboard, kRight);
  ASSERT_EQ(m.keyboard.buffer.size(), 2u);
  EXPECT_EQ(PollKey(m), kKeyRight) << "the press itself stays";
  EXPECT_EQ(PollKey(m), "q");
  // Once the waiting repeat is consumed, the next repeat may queue again.
  KeyPressed(m.keyboard, kKeyRight, kRight, true);
  EXPECT_EQ(PollKey(m), kKeyRight);
  KeyPressed(m.keyboard, kKeyRight, kRight, true);
  EXPECT_EQ(m.keyboard.buffer.size(), 1u);
}

std::string TypeLine(TestMachine& t, std::initializer_list<std::string> keys, bool questionMark = false) {
  t.Type(keys);
  return InputLine(t.m, "Name: ", questionMark);
}

TEST_F(KeyboardTest, InputLineEchoesEditsAndTrims) {
  SetCursor(m, 3, 1);
  // The keys build "  Box", then backspace and "b" make "  Bob"; the left arrow adds nothing.
  // Trimming affects the returned text alone, so the row still shows both leading blanks.
  const std::string name = TypeLine(t, {" ", " ", "B", "o", "x", kKeyBackspace, "b", kKeyLeft, " ", kKeyEnter});
  EXPECT_EQ(name, "Bob");
  EXPECT_EQ(t.TextRow(3), "Name:   Bob");
  EXPECT_EQ(m.screen.cursorRow, 4);
  EXPECT_EQ(m.screen.cursorColumn, 1);
}

TEST_F(KeyboardTest, InputLineQuoteAndCommaRules) {
  struct Case { std::string typed, result; };
  // Enclosing quotes are removed and protect a comma, blanks outside them are dropped, and a
  // missing closing quote is accepted.
  for (const Case& c : {Case{"", ""}, Case{"   ", ""}, Case{"\"a, b\" ", "a, b"}, Case{" \"quoted", "quoted"},
                        Case{"caf\x82", "caf\x82"}}) {
    TestMachine fresh;
    SetScreenMode(fresh.m, ModeGraphics256);
    fresh.TypeText(c.typed);
    fresh.keys.push_back(kKeyEnter);
    EXPECT_EQ(InputLine(fresh.m, "Name: ", false), c.result) << c.typed;
  }
}

TEST_F(KeyboardTest, InputLineWithACommaAsksAgain) {
  SetCursor(m, 1, 1);
  // With the question mark on, "? " follows the prompt. The unquoted comma rejects the whole first
  // line, so the second answer is read from the start.
  const std::string answer = TypeLine(t, {"a", ",", "b", kKeyEnter, "c", kKeyEnter}, true);
  EXPECT_EQ(answer, "c");
  EXPECT_EQ(t.TextRow(1), "Name: ? a,b");
  EXPECT_EQ(t.TextRow(2), "Redo from start");
  EXPECT_EQ(t.TextRow(3), "Name: ? c");
}

TEST_F(KeyboardTest, InputLineStopsAtItsMaximumLength) {
  SetScreenMode(m, ModeText80);
  for (std::size_t i = 0; i < kInputLineMax + 20; ++i) t.keys.push_back("w");
  t.keys.push_back(kKeyEnter);
  EXPECT_EQ(InputLine(m, "", false).size(), kInputLineMax);
}

TEST_F(KeyboardTest, BackspaceAtTheStartOfARowGoesBackAcrossTheWrap) {
  SetCursor(m, 1, 33);
  // The prompt fills columns 33 to 38, "a" and "b" take 39 and 40, and "c" wraps to row 2. The
  // second backspace must return to column 40 of row 1, where "X" replaces "b".
  const std::string text = TypeLine(t, {"a", "b", "c", kKeyBackspace, kKeyBackspace, "X", kKeyEnter});
  EXPECT_EQ(text, "aX");
  EXPECT_EQ(t.TextRow(1), std::string(32, ' ') + "Name: aX");
  EXPECT_EQ(t.TextRow(2), "");
}

}  // namespace
