/*
 * Feeds made-up SDL events to the key translation and compares the key texts and actions that come
 * out. Keys that type no character go through KeyTextWithoutCharacter, a plain lookup tested from
 * a table. KeyTranslator works on a stream of events, since the text of a character arrives in its
 * own event after the key down, so its tests pass whole sequences in order to one translator.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/keyboard.h"
#include "tests/sdl/sdl_events.h"

namespace {

// Builds the two-byte text of a key without a character: a zero byte, then the scan code, so
// Scan(72) is 0 and 72. The braces list the characters one by one, because a string made from a
// plain literal would end at the zero byte.
std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

struct KeyCase {
  // Also becomes the last part of the test's name, so it must be unique in the table and hold just
  // letters, digits and underscores.
  const char* name;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  Uint16 modifiers;
  std::string expected;  // empty: the key makes no key text of its own
};

// Makes GoogleTest print the case's name in its messages in place of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const KeyCase& c) { return os << c.name; }

class KeysWithoutCharacter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeysWithoutCharacter, GiveTheirKeyText) {
  const KeyCase& c = GetParam();
  const auto text = KeyTextWithoutCharacter(c.scancode, c.keycode, c.modifiers);
  // An empty expectation means no value at all, which differs from a value holding an empty
  // string.
  if (c.expected.empty()) {
    EXPECT_FALSE(text.has_value());
  } else {
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.expected);
  }
}

// F1 to F10 have consecutive codes from 59, so F5 is 63 and F10 is 68, but F11 jumps to 0x85. Ctrl
// with a letter gives the letter's place in the alphabet: a is 1 and z is 26, or 0x1a. Letters,
// digits and space give nothing here because their text comes as a separate input event.
INSTANTIATE_TEST_SUITE_P(
    Table, KeysWithoutCharacter,
    ::testing::Values(
        KeyCase{"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, "\r"},
        KeyCase{"keypad_enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, "\r"},
        KeyCase{"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, "\x1b"},
        KeyCase{"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, "\b"},
        KeyCase{"tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, "\t"},
        KeyCase{"up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, Scan(72)},
        KeyCase{"down", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, Scan(80)},
        KeyCase{"left", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, Scan(75)},
        KeyCase{"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, Scan(77)},
        KeyCase{"home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, Scan(71)},
        KeyCase{"end", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, Scan(79)},
        KeyCase{"page_up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, Scan(73)},
        KeyCase{"page_down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, Scan(81)},
        KeyCase{"insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, Scan(82)},
        KeyCase{"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, Scan(83)},
        KeyCase{"f1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, Scan(59)},
        KeyCase{"f5", SDL_SCANCODE_F5, SDLK_F5, KMOD_NONE, Scan(63)},
        KeyCase{"f10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, Scan(68)},
        KeyCase{"f11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, Scan(0x85)},
        // The keypad's cursor keys work while NumLock is off ...
        KeyCase{"keypad_8_cursor", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, Scan(72)},
        KeyCase{"keypad_3_cursor", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, Scan(81)},
        KeyCase{"keypad_period_cursor", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, Scan(83)},
        // ... and with it on, the digits come as text input instead.
        KeyCase{"keypad_8_numlock", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, ""},
        KeyCase{"ctrl_a", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, "\x01"},
        KeyCase{"ctrl_z", SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL, "\x1a"},
        // A French layout's A sits where the Q is; the letter counts.
        KeyCase{"ctrl_a_azerty", SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, "\x01"},
        // Ctrl+Alt is how some systems send AltGr, which types text.
        KeyCase{"altgr_q", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, ""},
        KeyCase{"letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, ""},
        KeyCase{"digit", SDL_SCANCODE_1, SDLK_1, KMOD_NONE, ""},
        KeyCase{"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, ""},
        KeyCase{"shift_alone", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, ""}),
    [](const ::testing::TestParamInfo<KeyCase>& param) { return std::string(param.param.name); });

// All events go through the same translator, since what it remembers from a key down decides how
// the next text is reported. The order of the actions is kept.
std::vector<KeyAction> TranslateAll(KeyTranslator& t, const std::vector<SDL_Event>& events) {
  std::vector<KeyAction> all;
  for (const SDL_Event& e : events) {
    for (KeyAction& a : t.Translate(e)) all.push_back(std::move(a));
  }
  return all;
}

// The key is an SDL scancode, or 0 for text that belongs to no physical key.
KeyAction Press(std::string text, int key, bool repeat = false) {
  return {KeyActionKind::Press, std::move(text), key, repeat};
}

TEST(KeyTranslator, TextInputBelongsToTheKeyDownBeforeIt) {
  KeyTranslator t;
  const auto actions = TranslateAll(t, {
      sdltest::KeyDown(SDL_SCANCODE_A, SDLK_a),
      sdltest::TextInput("a"),
      sdltest::KeyDown(SDL_SCANCODE_A, SDLK_a, KMOD_NONE, true),
      sdltest::TextInput("a"),
      sdltest::KeyUp(SDL_SCANCODE_A, SDLK_a),
  });
  // Five events give three actions: the key downs of a letter report nothing themselves, but lend
  // their scancode and repeat flag to the text that follows. The release carries no text.
  const std::vector<KeyAction> expected = {
      Press("a", SDL_SCANCODE_A),
      Press("a", SDL_SCANCODE_A, true),
      {KeyActionKind::Release, "", SDL_SCANCODE_A, false},
  };
  EXPECT_EQ(actions, expected);
}

struct TextCase {
  const char* name;
  const char* utf8;
  // Holds code page 437 bytes, while utf8 holds what SDL delivers. Empty means that the text is
  // dropped.
  std::string expected;  // one key per character
};

std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class TextInputTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextInputTable, BecomesCodePage437Keys) {
  const TextCase& c = GetParam();
  KeyTranslator t;
  // The key down comes first so that the text has a key to belong to; every character of one text
  // event is then reported with that same key.
  const auto actions = TranslateAll(t, {sdltest::KeyDown(SDL_SCANCODE_Q, SDLK_q), sdltest::TextInput(c.utf8)});
  std::vector<KeyAction> expected;
  // One press per byte: the case named several expects three, for a, 0x86 and b, with the euro
  // sign between them left out.
  for (char ch : c.expected) expected.push_back(Press(std::string(1, ch), SDL_SCANCODE_Q));
  EXPECT_EQ(actions, expected);
}

// The literals are split before the b because a hex escape takes in every hex digit that follows,
// and b is one.
INSTANTIATE_TEST_SUITE_P(
    Table, TextInputTable,
    ::testing::Values(TextCase{"ascii", "q", "q"},
                      TextCase{"a_ring", "\xC3\xA5", "\x86"},      // å -> 134
                      TextCase{"e_acute", "\xC3\xA9", "\x82"},     // é -> 130
                      TextCase{"euro_dropped", "\xE2\x82\xAC", ""},  // no € in the PC set
                      TextCase{"several", "a\xC3\xA5\xE2\x82\xAC" "b", "a\x86" "b"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST(KeyTranslator, TextWithoutItsOwnKeyDownHasNoPhysicalKey) {
  KeyTranslator t;
  const auto actions = TranslateAll(t, {
      sdltest::KeyDown(SDL_SCANCODE_E, SDLK_e, KMOD_NONE, true),
      sdltest::TextInput("e"),
      sdltest::TextInput("\xC3\xA9"),  // an input method's text after it
  });
  // The first text uses up the key down. The second has none left, so it gets key 0 and no repeat
  // flag, although the E was a repeat.
  const std::vector<KeyAction> expected = {Press("e", SDL_SCANCODE_E, true), Press("\x82", 0)};
  EXPECT_EQ(actions, expected);
}

TEST(KeyTranslator, WindowKeysAreNotKeysOfTheGame) {
  KeyTranslator t;
  const auto actions = TranslateAll(t, {
      sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
      sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true),  // held: no second toggle
      sdltest::KeyDown(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT),
      sdltest::KeyDown(SDL_SCANCODE_F12, SDLK_F12),
      sdltest::KeyDown(SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, true),
      sdltest::KeyDown(SDL_SCANCODE_F2, SDLK_F2),
      sdltest::KeyDown(SDL_SCANCODE_F2, SDLK_F2, KMOD_NONE, true),  // held: saved once
      sdltest::KeyDown(SDL_SCANCODE_F7, SDLK_F7, KMOD_LSHIFT),
      sdltest::KeyDown(SDL_SCANCODE_RETURN, SDLK_RETURN),  // Enter alone is the game's
  });
  // Nine events give six actions, as the three repeats of window keys vanish. Window actions have
  // an empty text but still name their key. The last Enter becomes a press straight from its key
  // down, without a text event.
  const std::vector<KeyAction> expected = {
      {KeyActionKind::ToggleFullscreen, "", SDL_SCANCODE_RETURN, false},
      {KeyActionKind::ToggleFullscreen, "", SDL_SCANCODE_KP_ENTER, false},
      {KeyActionKind::Screenshot, "", SDL_SCANCODE_F12, false},
      {KeyActionKind::SaveSlot, "", SDL_SCANCODE_F2, false},
      {KeyActionKind::SlotAfter, "", SDL_SCANCODE_F7, false},
      Press("\r", SDL_SCANCODE_RETURN),
  };
  EXPECT_EQ(actions, expected);
}

TEST(KeyTranslator, OtherEventsMeanNothing) {
  KeyTranslator t;
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  window.window.event = SDL_WINDOWEVENT_EXPOSED;
  // Shift is a key event, unlike the other two, yet it gives no action when pressed alone.
  EXPECT_TRUE(TranslateAll(t, {motion, window, sdltest::KeyDown(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT)})
                  .empty());
}

}  // namespace
