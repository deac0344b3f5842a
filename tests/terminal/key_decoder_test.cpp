/*
 * Feeds raw terminal bytes to the key decoder and checks which keys, key events and terminal
 * answers come out. A KeyDecoder carries unfinished input from one DecodeKeys call to the next,
 * while a DecodedInput gathers the keys and answers of successive calls. FlushKeys stands in for
 * the Escape timeout: it settles what is still pending, so the helpers run it last. The tests on
 * split reads and timeouts drive a decoder by hand instead, because what is held back between
 * calls is what they look at.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/keyboard.h"

namespace {

// A game key that is not a character is two bytes, NUL and then the scan code. The braces build it
// byte by byte, since a string made from a literal starting with NUL would be empty.
std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

// Keeps only the texts, so tests that compare them say nothing of event, identity or the pasted
// flag.
std::vector<std::string> Texts(const std::vector<TerminalKey>& keys) {
  std::vector<std::string> texts;
  for (const TerminalKey& key : keys) texts.push_back(key.text);
  return texts;
}

// Decodes with a fresh decoder, then flushes as if the timeout had passed. An unfinished sequence
// therefore comes out as keys: "\x1b[" gives Escape and "[".
DecodedInput DecodeAll(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder;
  decoder.utf8 = utf8;
  DecodedInput input;
  DecodeKeys(decoder, bytes, input);
  FlushKeys(decoder, input);
  return input;
}

std::vector<std::string> Decode(std::string_view bytes, bool utf8 = true) { return Texts(DecodeAll(bytes, utf8).keys); }

// The bytes end at their first NUL, so input that holds a NUL cannot be a Case and is passed as a
// string_view with its length.
struct Case {
  const char* bytes;
  std::vector<std::string> keys;
};

// A modifier does not change an arrow: "\x1b[1;5A" is still Up. The numbered function keys have a
// gap at 16, so 15 is scan::F1 + 4 and 17 is scan::F1 + 5. The run from scan::F1 ends at + 9 for
// 21; 23 has the separate code 0x85.
TEST(KeyDecoder, KeysInBothOfTheirCommonForms) {
  const Case cases[] = {
      {"\x1b[A", {kKeyUp}},
      {"\x1bOA", {kKeyUp}},
      {"\x1b[B", {kKeyDown}},
      {"\x1bOB", {kKeyDown}},
      {"\x1b[C", {kKeyRight}},
      {"\x1bOC", {kKeyRight}},
      {"\x1b[D", {kKeyLeft}},
      {"\x1bOD", {kKeyLeft}},
      {"\x1b[1;5A", {kKeyUp}},
      {"\x1b[H", {Scan(scan::Home)}},
      {"\x1bOH", {Scan(scan::Home)}},
      {"\x1b[1~", {Scan(scan::Home)}},
      {"\x1b[7~", {Scan(scan::Home)}},
      {"\x1b[F", {Scan(scan::End)}},
      {"\x1b[4~", {Scan(scan::End)}},
      {"\x1b[8~", {Scan(scan::End)}},
      {"\x1b[2~", {Scan(scan::Insert)}},
      {"\x1b[3~", {Scan(scan::Delete)}},
      {"\x1b[5~", {Scan(scan::PageUp)}},
      {"\x1b[6~", {Scan(scan::PageDown)}},
      {"\x1bOP", {Scan(scan::F1)}},
      {"\x1b[11~", {Scan(scan::F1)}},
      {"\x1b[[A", {Scan(scan::F1)}},
      {"\x1bOS", {Scan(scan::F1 + 3)}},
      {"\x1b[14~", {Scan(scan::F1 + 3)}},
      {"\x1b[[E", {Scan(scan::F1 + 4)}},
      {"\x1b[15~", {Scan(scan::F1 + 4)}},
      {"\x1b[17~", {Scan(scan::F1 + 5)}},
      {"\x1b[21~", {Scan(scan::F1 + 9)}},
      {"\x1b[23~", {Scan(0x85)}},
      {"\x1bOM", {kKeyEnter}},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, PlainBytes) {
  const Case cases[] = {
      {"\r", {kKeyEnter}},
      {"\n", {kKeyEnter}},
      {"\x7f", {kKeyBackspace}},
      {"\b", {kKeyBackspace}},
      {"\t", {"\t"}},
      {"aZ ~", {"a", "Z", " ", "~"}},
      {"\x01\x1a", {"\x01", "\x1a"}},  // Ctrl+A, Ctrl+Z as their control codes
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
  // The length 3 is needed because the first byte is NUL, which would otherwise end the text at
  // once. These control bytes give no key, unlike 0x01 and 0x1a above.
  EXPECT_TRUE(Decode(std::string_view("\0\x1c\x1f", 3)).empty());
  // NUL never becomes a key: it would read as the first half of a scan code.
  EXPECT_EQ(Decode(std::string_view("\0a", 2)), std::vector<std::string>{"a"});
}

// The literals below are split after a hex escape because the letter that follows is itself a hex
// digit and would be read as part of the escape.
TEST(KeyDecoder, TextBecomesCodePage437) {
  EXPECT_EQ(Decode("\xc3\xa5\xc3\xa9\xe2\x96\x88"), (std::vector<std::string>{"\x86", "\x82", "\xdb"}));
  // Characters the PC set lacks, invalid and overlong UTF-8 and surrogates are dropped.
  EXPECT_EQ(Decode("\xe2\x82\xac"
                   "a\xff"
                   "b\xc0\xaf"
                   "c\xed\xa0\x80"
                   "d\x80"),
            (std::vector<std::string>{"a", "b", "c", "d"}));
  // A character broken off keeps the byte that broke it.
  EXPECT_EQ(Decode("\xc3x"), std::vector<std::string>{"x"});
  // Without UTF-8 each byte is a Latin-1 character.
  EXPECT_EQ(Decode("\xe5\xe9", false), (std::vector<std::string>{"\x86", "\x82"}));
}

// A lone Escape byte may be the key or the start of a sequence, so it gives no key until the flush
// decides, and the flush also ends the wait.
TEST(KeyDecoder, EscapeAloneWaitsForTheTimeout) {
  KeyDecoder decoder;
  DecodedInput input;
  DecodeKeys(decoder, "\x1b", input);
  EXPECT_TRUE(input.keys.empty());
  EXPECT_TRUE(WaitsForEscapeTimeout(decoder));
  FlushKeys(decoder, input);
  EXPECT_EQ(Texts(input.keys), std::vector<std::string>{kKeyEscape});
  EXPECT_FALSE(WaitsForEscapeTimeout(decoder));
}

TEST(KeyDecoder, SequencesSplitAcrossReadsComeWhole) {
  for (const std::string whole : {"\x1b[A", "\x1bOA", "\x1b[15~", "\x1b[[B", "\xe2\x96\x88"}) {
    // Both parts are never empty: "\x1b[15~" has five bytes and is cut after 1, 2, 3 and 4.
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      KeyDecoder decoder;
      DecodedInput input;
      DecodeKeys(decoder, whole.substr(0, cut), input);
      EXPECT_TRUE(input.keys.empty());
      DecodeKeys(decoder, whole.substr(cut), input);
      // No flush comes before this, so the last byte of the sequence must complete the key by
      // itself.
      EXPECT_EQ(Texts(input.keys), Decode(whole)) << ::testing::PrintToString(whole) << " cut at " << cut;
      EXPECT_EQ(input.keys.size(), 1u);
    }
  }
}

// A complete sequence that means nothing to the game vanishes whole, but one still unfinished at
// the flush is given back as Escape and its characters. So "\x1b[29~x" leaves only "x", while
// "\x1b[1;" gives four keys.
TEST(KeyDecoder, EscapeBeforeOtherBytesAndUnknownSequences) {
  const Case cases[] = {
      {"\x1bx", {kKeyEscape, "x"}},          // Alt+x
      {"\x1b\x1b[A", {kKeyEscape, kKeyUp}},  // Escape, then Up
      {"\x1b[", {kKeyEscape, "["}},          // timed out half-way
      {"\x1bO", {kKeyEscape, "O"}},
      {"\x1b[1;", {kKeyEscape, "[", "1", ";"}},
      {"\x1b[?1;2cq", {"q"}},  // a terminal's answer, dropped
      {"\x1b[29~x", {"x"}},    // a key the game has not
      {"\x1b[24~", {}},        // F12
      {"\x1bOZ", {}},
      {"\x1b[1\x01", {"\x01"}},  // broken off by a control byte
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
}

// The decoder has to bound what it stores and still remember that it is inside a sequence.
// Otherwise the "A" that ends the 1000 digits would be typed as a letter or taken for Up.
TEST(KeyDecoder, EndlessParametersAreDroppedNotKept) {
  KeyDecoder decoder;
  DecodedInput input;
  DecodeKeys(decoder, "\x1b[" + std::string(1000, '1'), input);
  EXPECT_LT(decoder.pending.size(), 64u);
  // Its final byte ends it; what follows is read again.
  DecodeKeys(decoder, "Ax", input);
  EXPECT_EQ(Texts(input.keys), std::vector<std::string>{"x"});
}

TEST(KeyDecoder, TheTerminalsAnswersAreNoKeys) {
  // An empty optional means the terminal has not said, which differs from an answer of 0:
  // "\x1b[?u" must give keyboard flags 0, not none.
  struct Answer {
    const char* bytes;
    int statusReports;
    std::optional<int> synchronizedOutput;
    std::optional<int> keyboardFlags;
  };
  const Answer cases[] = {
      {"\x1b[0n", 1, {}, {}},
      {"\x1b[3n\x1b[0n", 2, {}, {}},
      {"\x1b[?2026;2$y", 0, 2, {}},
      {"\x1b[?2026;0$y", 0, 0, {}},
      {"\x1b[?2004;1$y", 0, {}, {}},  // another mode's state
      {"\x1b[?1u", 0, {}, 1},
      {"\x1b[?u", 0, {}, 0},
      {"\x1b[?2026;1$y\x1b[?0u\x1b[0n", 1, 1, 0},
      {"\x1b[?62;22c\x1b[>1;10;0c", 0, {}, {}},  // device attributes
  };
  for (const Answer& c : cases) {
    const DecodedInput input = DecodeAll(c.bytes);
    const std::string bytes = ::testing::PrintToString(std::string(c.bytes));
    EXPECT_TRUE(input.keys.empty()) << bytes;
    EXPECT_EQ(input.answers.statusReports, c.statusReports) << bytes;
    EXPECT_EQ(input.answers.synchronizedOutput, c.synchronizedOutput) << bytes;
    EXPECT_EQ(input.answers.keyboardFlags, c.keyboardFlags) << bytes;
  }
  // Among keys, the keys stay as they are.
  const DecodedInput mixed = DecodeAll("a\x1b[0n\x1b[Ab");
  EXPECT_EQ(Texts(mixed.keys), (std::vector<std::string>{"a", kKeyUp, "b"}));
  EXPECT_EQ(mixed.answers.statusReports, 1);
}

// Inside a paste the Escape byte is dropped and the rest of "\x1b[A" stays as the text "[A", so
// pasted text cannot move anything. UTF-8 and Enter are decoded as usual.
TEST(KeyDecoder, APasteIsTextWhateverItHolds) {
  const DecodedInput input = DecodeAll("x\x1b[200~Anna Lee\x1b[A\xc3\xa5\r\x1b[201~\x1b[B");
  EXPECT_EQ(Texts(input.keys), (std::vector<std::string>{"x", "A", "n", "n", "a", " ", "L", "e", "e", "[", "A", "\x86",
                                                         kKeyEnter, kKeyDown}));
  for (std::size_t i = 0; i < input.keys.size(); ++i) {
    // Of the 14 keys only 1 to 12 lie between the paste marks; the "x" before and the Down after
    // count as typed.
    EXPECT_EQ(input.keys[i].pasted, i > 0 && i + 1 < input.keys.size()) << i;
  }
}

// The number after the colon is the event: 1 or none is a press, 2 a repeat, 3 a release. The one
// before it holds the modifiers plus one, so 5 is Ctrl, and 99 ("c") with Ctrl becomes "\x03".
TEST(KeyDecoder, KittyKeyEventsNameTheirKey) {
  struct Event {
    const char* bytes;
    std::string text;
    KeyEvent event;
  };
  const Event cases[] = {
      {"\x1b[A", kKeyUp, KeyEvent::Press},
      {"\x1b[1;1:1A", kKeyUp, KeyEvent::Press},
      {"\x1b[1;1:2A", kKeyUp, KeyEvent::Repeat},
      {"\x1b[1;1:3A", kKeyUp, KeyEvent::Release},
      {"\x1b[1;5:2D", kKeyLeft, KeyEvent::Repeat},
      {"\x1b[15;1:3~", Scan(scan::F1 + 4), KeyEvent::Release},
      {"\x1b[27u", kKeyEscape, KeyEvent::Press},
      {"\x1b[27;1:3u", kKeyEscape, KeyEvent::Release},
      {"\x1b[13;1:2u", kKeyEnter, KeyEvent::Repeat},
      {"\x1b[97;1:2u", "a", KeyEvent::Repeat},
      {"\x1b[99;5u", "\x03", KeyEvent::Press},  // Ctrl+C
  };
  for (const Event& c : cases) {
    const DecodedInput input = DecodeAll(c.bytes);
    const std::string bytes = ::testing::PrintToString(std::string(c.bytes));
    ASSERT_EQ(input.keys.size(), 1u) << bytes;
    EXPECT_EQ(input.keys[0].text, c.text) << bytes;
    EXPECT_EQ(input.keys[0].event, c.event) << bytes;
  }
  // A press, its repeats and its release name the same key; another key
  // with the same final letter or number does not.
  const DecodedInput held = DecodeAll("\x1b[C\x1b[1;1:2C\x1b[1;1:3C\x1bOC\x1b[D\x1b[5~\x1b[6~");
  ASSERT_EQ(held.keys.size(), 7u);
  // Key 3 is the "\x1bOC" form of Right, so identity must not depend on which form was sent.
  for (int i : {1, 2, 3}) EXPECT_EQ(held.keys[i].identity, held.keys[0].identity);
  EXPECT_NE(held.keys[4].identity, held.keys[0].identity);
  EXPECT_NE(held.keys[5].identity, held.keys[6].identity);
  EXPECT_NE(held.keys[0].identity, 0);
  // 0 is kept for characters sent as plain bytes, which name no key.
  EXPECT_EQ(DecodeAll("a").keys[0].identity, 0);
}

TEST(KeyDecoder, AnswersAndPastesSplitAcrossReadsComeWhole) {
  const std::string wholes[] = {"\x1b[0n", "\x1b[?2026;2$y", "\x1b[?1u", "\x1b[1;1:2A", "\x1b[200~ab\x1b[201~"};
  for (const std::string& whole : wholes) {
    const DecodedInput expected = DecodeAll(whole);
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      KeyDecoder decoder;
      DecodedInput input;
      DecodeKeys(decoder, whole.substr(0, cut), input);
      DecodeKeys(decoder, whole.substr(cut), input);
      const std::string at = ::testing::PrintToString(whole) + " cut at " + std::to_string(cut);
      EXPECT_EQ(Texts(input.keys), Texts(expected.keys)) << at;
      EXPECT_EQ(input.answers.statusReports, expected.answers.statusReports) << at;
      EXPECT_EQ(input.answers.synchronizedOutput, expected.answers.synchronizedOutput) << at;
      EXPECT_EQ(input.answers.keyboardFlags, expected.answers.keyboardFlags) << at;
      // A paste must be closed by its end mark even when that mark arrives in two reads.
      EXPECT_FALSE(decoder.pasting) << at;
    }
  }
  // The end of a paste that is slow to come is not decided by the Escape
  // timeout: the paste goes on until it comes.
  KeyDecoder decoder;
  DecodedInput input;
  DecodeKeys(decoder, "\x1b[200~ab\x1b[20", input);
  // "\x1b[20" is held back here as a possible end mark. The flush must leave it pending, so that
  // "1~" can complete it and the arrow after it is a key again, not pasted text.
  EXPECT_FALSE(WaitsForEscapeTimeout(decoder));
  FlushKeys(decoder, input);
  DecodeKeys(decoder, "1~\x1b[A", input);
  EXPECT_EQ(Texts(input.keys), (std::vector<std::string>{"a", "b", kKeyUp}));
}

}  // namespace
