// The bytes a terminal sends, as the game's key texts and as the answers to
// the backend's questions. A terminal in raw mode sends characters as
// themselves (UTF-8, or one byte each in a locale without it), and the keys
// without a character as escape sequences, in two common forms for most keys
// (ESC [ A and ESC O A for Up; ESC [ 1 ~, ESC [ H and ESC O H for Home;
// ESC [ 11 ~, ESC O P and ESC [ [ A for F1). Escape itself is ESC alone, so
// an ESC at the end of what has arrived may be the key or the start of a
// sequence: it stays pending until more bytes come or the backend decides
// that none will (FlushKeys after kEscapeTimeoutMicros).
//
// The same stream carries the terminal's answers (its status, the state of
// a mode, its keyboard protocol's flags): they are told apart by their
// forms and never become keys. A paste in bracketed paste mode arrives
// between ESC [ 200 ~ and ESC [ 201 ~: everything between is text, marked
// as pasted. A terminal that reports key events (the kitty keyboard
// protocol) says in a sequence key whether it was pressed, repeated or let go.
//
// The keys are named as every backend names them (platform/key_texts.h):
// the same key texts, and typed characters turned into code page 437 as the
// windows turn them. Plain state and procedures, no terminal needed: the
// tests and the fuzz target feed it bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How long an ESC waits for the rest of a sequence. A terminal writes a
// sequence at once, but over a network its bytes may still come apart: a
// lost segment is sent again after the sender's retransmission timeout
// (at least 0.2 s on Linux) plus a round trip. Half a second covers that,
// as tmux's own escape time does; a lone Escape comes that much later.
inline constexpr std::int64_t kEscapeTimeoutMicros = 500'000;

enum class KeyEvent : std::uint8_t { Press, Repeat, Release };

struct TerminalKey {
  std::string text;
  // Press, unless the terminal reports key events and said otherwise.
  KeyEvent event = KeyEvent::Press;
  // Which key a sequence named, the same for its press, repeats and release;
  // 0 for a character, which names no key.
  int identity = 0;
  bool pasted = false;
};

// Answers to the questions the terminal backend asks (terminal_backend.cpp).
struct TerminalAnswers {
  // Status reports (ESC [ 0 n), each the answer to one ESC [ 5 n.
  int statusReports = 0;
  // The state DECRQM reported for synchronized output (mode 2026):
  // 0 unknown to the terminal, 1 set, 2 reset, 3 and 4 fixed.
  std::optional<int> synchronizedOutput;
  // The kitty keyboard protocol's flags (ESC [ ? flags u): the terminal has it.
  std::optional<int> keyboardFlags;
};

struct DecodedInput {
  std::vector<TerminalKey> keys;
  TerminalAnswers answers;
};

struct KeyDecoder {
  // Characters arrive as UTF-8; else each byte is one Latin-1 character.
  bool utf8 = true;
  // Bytes of an unfinished sequence or character.
  std::string pending;
  // Inside a control sequence too long to be a key: its bytes are dropped up
  // to its final byte.
  bool discarding = false;
  // Between the start and the end of a bracketed paste.
  bool pasting = false;
};

// Decodes what is pending and `bytes` after it, appending one key per key
// to `input.keys` and counting the answers in `input.answers`. Bytes that
// mean nothing the game knows (unknown sequences, characters code page 437
// lacks, invalid UTF-8) are dropped. An unfinished sequence or character
// stays pending.
void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, DecodedInput& input);

// Whether the pending bytes wait for the Escape timeout. Inside a paste they
// never do: the paste's end may be slow to come, and nothing in it is a key.
bool WaitsForEscapeTimeout(const KeyDecoder& decoder);

// No more bytes came: what is pending is read as it stands. A lone ESC is the
// Escape key; an unfinished sequence is Escape followed by its other bytes;
// an unfinished character is dropped. Inside a paste nothing is decided.
void FlushKeys(KeyDecoder& decoder, DecodedInput& input);
