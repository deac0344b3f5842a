#include "platform/terminal/key_intake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<TerminalKey> Typed(const std::string& text, bool pasted = false) {
  std::vector<TerminalKey> keys;
  for (char ch : text) keys.push_back({std::string(1, ch), KeyEvent::Press, 0, pasted});
  return keys;
}

std::string Buffer(const KeyboardState& kb) {
  std::string texts;
  for (const QueuedKey& k : kb.buffer) texts += k.text.size() == 1 ? k.text : "<" + std::to_string(k.text[1]) + ">";
  return texts;
}

// The game reads every key in the buffer, then the intake feeds it again.
std::string ReadAll(KeyboardState& kb, KeyIntake& intake) {
  std::string read;
  while (!kb.buffer.empty()) {
    read += Buffer(kb);
    kb.buffer.clear();
    FeedWaitingKeys(kb, intake);
  }
  return read;
}

TEST(KeyIntake, OutsideTextAKeyAlreadyWaitingIsNotQueuedAgain) {
  KeyboardState kb;
  KeyIntake intake;
  std::vector<TerminalKey> keys = {{kKeyLeft}, {kKeyLeft}, {"a"}, {kKeyLeft}, {"a"}};
  TakeTerminalKeys(kb, intake, keys, false);
  ASSERT_EQ(kb.buffer.size(), 2u);
  EXPECT_EQ(kb.buffer[0].text, kKeyLeft);
  EXPECT_EQ(kb.buffer[1].text, "a");
  // Once taken by the game, the same key queues again.
  kb.buffer.pop_front();
  keys = {{kKeyLeft}};
  TakeTerminalKeys(kb, intake, keys, false);
  EXPECT_EQ(Buffer(kb), "a<75>");
}

TEST(KeyIntake, TextArrivesWholeHoweverItIsBunched) {
  const std::string longName = "Anna Lee of the Sleepy Hollow";  // more than the buffer holds
  struct Case {
    const char* name;
    std::vector<TerminalKey> keys;
    bool typingLine;
  };
  const Case cases[] = {
      {"typed at the name prompt", Typed(longName), true},
      {"pasted anywhere", Typed(longName, true), false},
  };
  for (const Case& c : cases) {
    KeyboardState kb;
    KeyIntake intake;
    std::vector<TerminalKey> keys = c.keys;
    TakeTerminalKeys(kb, intake, keys, c.typingLine);
    EXPECT_EQ(kb.buffer.size(), KeyboardState::kCapacity) << c.name;
    // A key after the text comes after it, even one the buffer had room for.
    std::vector<TerminalKey> enter = {{kKeyEnter}};
    TakeTerminalKeys(kb, intake, enter, c.typingLine);
    EXPECT_EQ(ReadAll(kb, intake), longName + "\r") << c.name;
  }
}

TEST(KeyIntake, WithKeyEventsRepeatsFollowTheKeyboardsRuleAndPressesAllCount) {
  KeyboardState kb;
  KeyIntake intake;
  intake.keyEvents = true;
  const int right = 'C';
  std::vector<TerminalKey> keys = {{kKeyRight, KeyEvent::Press, right},
                                   {kKeyRight, KeyEvent::Repeat, right},
                                   {kKeyRight, KeyEvent::Repeat, right},
                                   {kKeyRight, KeyEvent::Repeat, right}};
  TakeTerminalKeys(kb, intake, keys, false);
  EXPECT_EQ(Buffer(kb), "<77><77>");  // the press and one waiting repeat
  keys = {{kKeyRight, KeyEvent::Release, right}};
  TakeTerminalKeys(kb, intake, keys, false);
  EXPECT_EQ(Buffer(kb), "<77>");  // letting go drops the waiting repeat
  // Two presses are two steps, however close.
  keys = {{kKeyRight, KeyEvent::Press, right}, {kKeyRight, KeyEvent::Press, right}};
  TakeTerminalKeys(kb, intake, keys, false);
  EXPECT_EQ(Buffer(kb), "<77><77><77>");
  // Characters name no key: their twins are still dropped outside text.
  keys = {{" "}, {" "}};
  TakeTerminalKeys(kb, intake, keys, false);
  EXPECT_EQ(Buffer(kb), "<77><77><77> ");
}

}  // namespace
