#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"

namespace {

std::string Scan(int code) { return std::string{'\0', static_cast<char>(code)}; }

std::vector<std::string> Decode(std::string_view bytes, bool utf8 = true) {
  KeyDecoder decoder;
  decoder.utf8 = utf8;
  std::vector<std::string> keys;
  DecodeKeys(decoder, bytes, keys);
  FlushKeys(decoder, keys);
  return keys;
}

struct Case {
  const char* bytes;
  std::vector<std::string> keys;
};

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
  EXPECT_TRUE(Decode(std::string_view("\0\x1c\x1f", 3)).empty());
  // NUL never becomes a key: it would read as the first half of a scan code.
  EXPECT_EQ(Decode(std::string_view("\0a", 2)), std::vector<std::string>{"a"});
}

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

TEST(KeyDecoder, EscapeAloneWaitsForTheTimeout) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  DecodeKeys(decoder, "\x1b", keys);
  EXPECT_TRUE(keys.empty());
  EXPECT_EQ(decoder.pending, "\x1b");
  FlushKeys(decoder, keys);
  EXPECT_EQ(keys, std::vector<std::string>{kKeyEscape});
  EXPECT_TRUE(decoder.pending.empty());
}

TEST(KeyDecoder, SequencesSplitAcrossReadsComeWhole) {
  for (const std::string whole : {"\x1b[A", "\x1bOA", "\x1b[15~", "\x1b[[B", "\xe2\x96\x88"}) {
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      KeyDecoder decoder;
      std::vector<std::string> keys;
      DecodeKeys(decoder, whole.substr(0, cut), keys);
      EXPECT_TRUE(keys.empty());
      DecodeKeys(decoder, whole.substr(cut), keys);
      EXPECT_EQ(keys, Decode(whole)) << ::testing::PrintToString(whole) << " cut at " << cut;
      EXPECT_EQ(keys.size(), 1u);
    }
  }
}

TEST(KeyDecoder, EscapeBeforeOtherBytesAndUnknownSequences) {
  const Case cases[] = {
      {"\x1bx", {kKeyEscape, "x"}},          // Alt+x
      {"\x1b\x1b[A", {kKeyEscape, kKeyUp}},  // Escape, then Up
      {"\x1b[", {kKeyEscape, "["}},          // timed out half-way
      {"\x1bO", {kKeyEscape, "O"}},
      {"\x1b[1;", {kKeyEscape, "[", "1", ";"}},
      {"\x1b[?1;2cq", {"q"}},  // a terminal's answer, dropped
      {"\x1b[200~x", {"x"}},   // a key the game has not
      {"\x1b[24~", {}},        // F12
      {"\x1bOZ", {}},
      {"\x1b[1\x01", {"\x01"}},  // broken off by a control byte
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
}

TEST(KeyDecoder, EndlessParametersAreDroppedNotKept) {
  KeyDecoder decoder;
  std::vector<std::string> keys;
  DecodeKeys(decoder, "\x1b[" + std::string(1000, '1'), keys);
  EXPECT_LT(decoder.pending.size(), 64u);
  // Its final byte ends it; what follows is read again.
  DecodeKeys(decoder, "Ax", keys);
  EXPECT_EQ(keys, std::vector<std::string>{"x"});
}

TEST(TakeTerminalKey, AKeyAlreadyWaitingIsNotQueuedAgain) {
  KeyboardState kb;
  TakeTerminalKey(kb, kKeyLeft);
  TakeTerminalKey(kb, kKeyLeft);  // the terminal's repeat of a held key
  TakeTerminalKey(kb, "a");
  TakeTerminalKey(kb, kKeyLeft);
  ASSERT_EQ(kb.buffer.size(), 2u);
  EXPECT_EQ(kb.buffer[0].text, kKeyLeft);
  EXPECT_EQ(kb.buffer[1].text, "a");
  // Once taken by the game, the same key queues again.
  kb.buffer.pop_front();
  TakeTerminalKey(kb, kKeyLeft);
  EXPECT_EQ(kb.buffer.back().text, kKeyLeft);
  EXPECT_EQ(kb.buffer.size(), 2u);
}

}  // namespace
