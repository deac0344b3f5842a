/*
 * Pins down how keys become text or window actions: the text of a key that yields no character,
 * the action a key or a key text triggers in the window, and the split of typed UTF-8 into
 * one-byte keys. One parameterised test walks a table of cases, and the other tests call the
 * functions directly. Every call takes its whole input as arguments, so no case depends on
 * another. A key that a lookup does not handle comes back as an empty optional.
 */
#include "platform/key_texts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// The braces build a two-byte string that starts with a real NUL, so Scan(81) holds NUL and 'Q'.
// Building it from a C string would stop at the NUL and lose the second byte.
std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

struct KeyCase {
  const char* name;
  PcKey key;
  char letter;
  KeyModifiers modifiers;
  std::string expected;  // empty: no key text of its own
};

// GoogleTest picks this operator up to print a parameter by its name in reports, instead of
// dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

class SharedKeyTexts : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SharedKeyTexts, GiveTheGamesKeyText) {
  const KeyCase& c = GetParam();
  const auto text = KeyTextWithoutCharacter(c.key, c.letter, c.modifiers);
  if (c.expected.empty()) {
    EXPECT_FALSE(text.has_value());
  } else {
    // ASSERT leaves the test here, so an empty optional is never dereferenced below.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.expected);
  }
}

constexpr KeyModifiers kNone{};
// The flags are positional: control, alt, then Num Lock.
constexpr KeyModifiers kCtrl{true, false, false};
constexpr KeyModifiers kCtrlAlt{true, true, false};
constexpr KeyModifiers kNumLock{false, false, true};

// Num Lock decides the fate of Keypad7: Scan(71) without it, no text with it. Control turns a
// letter into its place in the alphabet, so 'C' gives byte 3, while adding alt or using a digit
// gives nothing. The case names become test names, so they must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Table, SharedKeyTexts,
    ::testing::Values(KeyCase{"keypad_enter", PcKey::KeypadEnter, 0, kNumLock, "\r"},
                      KeyCase{"tab", PcKey::Tab, 0, kNone, "\t"},
                      KeyCase{"page_down", PcKey::PageDown, 0, kNone, Scan(81)},
                      KeyCase{"f1", PcKey::F1, 0, kNone, Scan(59)},
                      KeyCase{"f10", PcKey::F10, 0, kNone, Scan(68)},
                      KeyCase{"f11", PcKey::F11, 0, kNone, Scan(0x85)},
                      KeyCase{"f12_is_the_windows", PcKey::F12, 0, kNone, ""},
                      KeyCase{"keypad_7_cursor", PcKey::Keypad7, 0, kNone, Scan(71)},
                      KeyCase{"keypad_0_cursor", PcKey::Keypad0, 0, kNone, Scan(82)},
                      KeyCase{"keypad_5_nothing", PcKey::Keypad5, 0, kNone, ""},
                      KeyCase{"keypad_7_numlock", PcKey::Keypad7, 0, kNumLock, ""},
                      KeyCase{"ctrl_upper_letter", PcKey::None, 'C', kCtrl, "\x03"},
                      KeyCase{"ctrl_alt_letter", PcKey::None, 'c', kCtrlAlt, ""},
                      KeyCase{"ctrl_no_letter", PcKey::None, '1', kCtrl, ""},
                      KeyCase{"letter_alone", PcKey::None, 'c', kNone, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

TEST(WindowKeyAction, AltEnterF12AndTheSlotKeysBelongToTheWindow) {
  EXPECT_EQ(WindowKeyAction(PcKey::Enter, {false, true, false}), KeyActionKind::ToggleFullscreen);
  EXPECT_EQ(WindowKeyAction(PcKey::KeypadEnter, {true, true, true}), KeyActionKind::ToggleFullscreen);
  EXPECT_EQ(WindowKeyAction(PcKey::F12, kCtrl), KeyActionKind::Screenshot);
  EXPECT_EQ(WindowKeyAction(PcKey::F2, kNone), KeyActionKind::SaveSlot);
  EXPECT_EQ(WindowKeyAction(PcKey::F4, kCtrl), KeyActionKind::LoadSlot);
  EXPECT_EQ(WindowKeyAction(PcKey::F6, kNone), KeyActionKind::SlotBefore);
  EXPECT_EQ(WindowKeyAction(PcKey::F7, kNumLock), KeyActionKind::SlotAfter);
  EXPECT_FALSE(WindowKeyAction(PcKey::Enter, kCtrl).has_value());
  EXPECT_FALSE(WindowKeyAction(PcKey::F11, {false, true, false}).has_value());
  for (PcKey games : {PcKey::F1, PcKey::F3, PcKey::F5, PcKey::F8}) {
    EXPECT_FALSE(WindowKeyAction(games, kNone).has_value()) << static_cast<int>(games);
  }
}

// The terminal sees key texts only: the slot keys' texts are the window's
// slot keys, and no other key text is.
TEST(SlotKeyActionOfText, TheSlotKeysTextsAndNoOthers) {
  EXPECT_EQ(SlotKeyActionOfText(Scan(60)), KeyActionKind::SaveSlot);
  EXPECT_EQ(SlotKeyActionOfText(Scan(62)), KeyActionKind::LoadSlot);
  EXPECT_EQ(SlotKeyActionOfText(Scan(64)), KeyActionKind::SlotBefore);
  EXPECT_EQ(SlotKeyActionOfText(Scan(65)), KeyActionKind::SlotAfter);
  // "<" is character 60 and "A" is 65, the second bytes of two slot keys' texts, so a match must
  // also require the leading NUL.
  for (const std::string& games :
       {Scan(59), Scan(61), Scan(63), Scan(66), Scan(72), std::string("<"), std::string("A"), std::string{}}) {
    EXPECT_FALSE(SlotKeyActionOfText(games).has_value()) << games;
  }
}

TEST(TypedKeyTexts, OneCodePage437KeyPerCharacter) {
  // C3 A5 is one character, byte 0x86 in code page 437, and the euro sign has no place there and
  // is dropped. The literal is split because "b" would otherwise be read as one more hex digit.
  EXPECT_EQ(TypedKeyTexts("a\xC3\xA5\xE2\x82\xAC" "b"), (std::vector<std::string>{"a", "\x86", "b"}));
  EXPECT_TRUE(TypedKeyTexts("").empty());
}

}  // namespace
