// Every form in which terminals send F2, F4, F6 and F7 is a save slot's key
// once decoded, so the terminal keeps it from the game as the window does.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/key_texts.h"
#include "platform/terminal/key_decoder.h"

namespace {

TEST(TerminalSlotKeys, EveryFormOfTheSlotKeysIsASlotAction) {
  struct Case {
    const char* bytes;
    KeyActionKind action;
  };
  const Case cases[] = {
      {"\x1bOQ", KeyActionKind::SaveSlot},      {"\x1b[12~", KeyActionKind::SaveSlot},
      {"\x1b[[B", KeyActionKind::SaveSlot},     {"\x1b[1;2Q", KeyActionKind::SaveSlot},
      {"\x1bOS", KeyActionKind::LoadSlot},      {"\x1b[14~", KeyActionKind::LoadSlot},
      {"\x1b[[D", KeyActionKind::LoadSlot},     {"\x1b[17~", KeyActionKind::SlotBefore},
      {"\x1b[17;5~", KeyActionKind::SlotBefore}, {"\x1b[18~", KeyActionKind::SlotAfter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    DecodedInput input;
    DecodeKeys(decoder, c.bytes, input);
    ASSERT_EQ(input.keys.size(), 1u);
    EXPECT_EQ(SlotKeyActionOfText(input.keys[0].text), c.action);
  }
  // F3 and F5 stay the game's.
  for (const char* games : {"\x1bOR", "\x1b[13~", "\x1b[15~"}) {
    KeyDecoder decoder;
    DecodedInput input;
    DecodeKeys(decoder, games, input);
    ASSERT_EQ(input.keys.size(), 1u);
    EXPECT_FALSE(SlotKeyActionOfText(input.keys[0].text).has_value()) << ::testing::PrintToString(std::string(games));
  }
}

}  // namespace
