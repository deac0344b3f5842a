/*
 * Feeds browser key events to a BrowserKeyTranslator and compares the key actions that come back.
 * Each row of the table gives one event to a fresh translator. The release test sends several
 * events to the same one, because the translator remembers which keys are down until KeyUp or
 * ReleaseAll reports them. An action carries text and physical key apart: the layout decides the
 * text, the code decides the key.
 */
#include "platform/web/browser_keys.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// A key without a character is sent as two bytes, a NUL and its scan code. The braces build the
// string from a list of characters, so the NUL counts and the size is 2.
std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

KeyAction Press(std::string text, const char* code, bool repeat = false) {
  return {KeyActionKind::Press, std::move(text), PhysicalKeyForCode(code), repeat};
}

// An empty expected list means the event yields no action. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct DownCase {
  const char* name;
  BrowserKey key;
  std::vector<KeyAction> expected;
};

std::ostream& operator<<(std::ostream& os, const DownCase& c) { return os << c.name; }

class BrowserKeyDown : public ::testing::TestWithParam<DownCase> {};

TEST_P(BrowserKeyDown, MeansWhatTheWindowsKeyMeans) {
  BrowserKeyTranslator t;
  EXPECT_EQ(t.KeyDown(GetParam().key), GetParam().expected);
}

// The flags after the text are, in order, repeat, Ctrl, Alt and Cmd. AltGr arrives as Ctrl and Alt
// together and still types its character, while Ctrl alone with a digit gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, BrowserKeyDown,
    ::testing::Values(
        DownCase{"letter", {"KeyA", "a"}, {Press("a", "KeyA")}},
        DownCase{"shifted", {"Digit1", "!"}, {Press("!", "Digit1")}},
        DownCase{"space", {"Space", " "}, {Press(" ", "Space")}},
        DownCase{"held_letter_repeats", {"KeyA", "a", true}, {Press("a", "KeyA", true)}},
        // Characters come from the layout: é on a French 2, in the PC set.
        DownCase{"e_acute", {"Digit2", "\xC3\xA9"}, {Press("\x82", "Digit2")}},
        DownCase{"euro_dropped", {"KeyE", "\xE2\x82\xAC", false, true, true}, {}},
        DownCase{"altgr_at", {"Digit0", "@", false, true, true}, {Press("@", "Digit0")}},
        DownCase{"enter", {"Enter", "Enter"}, {Press("\r", "Enter")}},
        DownCase{"arrow", {"ArrowLeft", "ArrowLeft"}, {Press(Scan(75), "ArrowLeft")}},
        // The keypad: its digit when it types one, else its cursor key.
        DownCase{"keypad_cursor", {"Numpad8", "ArrowUp"}, {Press(Scan(72), "Numpad8")}},
        DownCase{"keypad_digit", {"Numpad8", "8"}, {Press("8", "Numpad8")}},
        // Ctrl+letter is its control code, by the layout's letter.
        DownCase{"ctrl_letter_azerty", {"KeyQ", "a", false, true}, {Press("\x01", "KeyQ")}},
        DownCase{"cmd_letter", {"KeyC", "c", false, false, false, true}, {}},
        DownCase{"ctrl_digit", {"Digit1", "1", false, true}, {}},
        DownCase{"dead_key", {"BracketLeft", "Dead"}, {}},
        DownCase{"shift", {"ShiftLeft", "Shift"}, {}},
        // The window's keys are the page's, once per press.
        DownCase{"alt_enter", {"NumpadEnter", "Enter", false, false, true},
                 {{KeyActionKind::ToggleFullscreen, "", PhysicalKeyForCode("NumpadEnter"), false}}},
        DownCase{"alt_enter_held", {"Enter", "Enter", true, false, true}, {}},
        DownCase{"f12", {"F12", "F12"}, {{KeyActionKind::Screenshot, "", PhysicalKeyForCode("F12"), false}}},
        DownCase{"f11", {"F11", "F11"}, {Press(Scan(0x85), "F11")}}),
    [](const ::testing::TestParamInfo<DownCase>& param) { return std::string(param.param.name); });

TEST(BrowserKeyTranslator, LosingTheKeyboardReleasesTheKeysStillDown) {
  BrowserKeyTranslator t;
  t.KeyDown({"ArrowUp", "ArrowUp"});
  t.KeyDown({"KeyA", "a"});
  // A repeat is not a second press: one KeyUp releases KeyA, and ReleaseAll then has only ArrowUp
  // left to report.
  t.KeyDown({"KeyA", "a", true});
  const std::vector<KeyAction> up = {{KeyActionKind::Release, "", PhysicalKeyForCode("KeyA"), false}};
  EXPECT_EQ(t.KeyUp("KeyA"), up);
  const std::vector<KeyAction> rest = {{KeyActionKind::Release, "", PhysicalKeyForCode("ArrowUp"), false}};
  EXPECT_EQ(t.ReleaseAll(), rest);
  EXPECT_TRUE(t.ReleaseAll().empty());
}

TEST(BrowserKeyTranslator, TypedTextHasNoKeyOfItsOwn) {
  BrowserKeyTranslator t;
  // Three characters give two actions: A stays as it is, C3 A5 becomes 86 in the PC set, and the
  // euro sign has no place there and is dropped.
  const std::vector<KeyAction> expected = {{KeyActionKind::Press, "A", 0, false},
                                           {KeyActionKind::Press, "\x86", 0, false}};
  EXPECT_EQ(t.Typed("A\xC3\xA5\xE2\x82\xAC"), expected);
}

TEST(PhysicalKeyForCode, TellsKeysApartAndPlacesNoneWithoutACode) {
  EXPECT_EQ(PhysicalKeyForCode(""), 0);
  EXPECT_EQ(PhysicalKeyForCode("KeyA"), PhysicalKeyForCode("KeyA"));
  EXPECT_NE(PhysicalKeyForCode("KeyA"), PhysicalKeyForCode("KeyB"));
  // 0 is kept for "no key", as in typed text, so a real code must give a number above it.
  EXPECT_GT(PhysicalKeyForCode("Numpad8"), 0);
}

}  // namespace
