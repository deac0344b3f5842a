// The bytes a terminal sends for keys, as the game's key texts. A terminal in
// raw mode sends characters as themselves (UTF-8, or one byte each in a
// locale without it), and the keys without a character as escape sequences,
// in two common forms for most keys (ESC [ A and ESC O A for Up; ESC [ 1 ~,
// ESC [ H and ESC O H for Home; ESC [ 11 ~, ESC O P and ESC [ [ A for F1).
// Escape itself is ESC alone, so an ESC at the end of what has arrived may be
// the key or the start of a sequence: it stays pending until more bytes come
// or the backend decides that none will (FlushKeys after kEscapeTimeoutMicros).
//
// The keys are named as every backend names them (platform/key_texts.h):
// the same key texts, and typed characters turned into code page 437 as the
// windows turn them. Plain state and procedures, no terminal needed: the
// tests and the fuzz target feed it bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KeyboardState;

// How long an ESC waits for the rest of a sequence. Sequences come in one
// write of the terminal; over a slow link their bytes may still be split,
// so this is longer than a local terminal needs.
inline constexpr std::int64_t kEscapeTimeoutMicros = 100'000;

struct KeyDecoder {
  // Characters arrive as UTF-8; else each byte is one Latin-1 character.
  bool utf8 = true;
  // Bytes of an unfinished sequence or character.
  std::string pending;
  // Inside a control sequence too long to be a key: its bytes are dropped up
  // to its final byte.
  bool discarding = false;
};

// Decodes what is pending and `bytes` after it, appending one key text per
// key to `keys`. Bytes that mean no key the game knows (unknown sequences,
// characters code page 437 lacks, invalid UTF-8) are dropped. An unfinished
// sequence or character stays pending.
void DecodeKeys(KeyDecoder& decoder, std::string_view bytes, std::vector<std::string>& keys);

// No more bytes came: what is pending is read as it stands. A lone ESC is the
// Escape key; an unfinished sequence is Escape followed by its other bytes;
// an unfinished character is dropped.
void FlushKeys(KeyDecoder& decoder, std::vector<std::string>& keys);

// A terminal sends no key releases, only the key again while it is held.
// So a key that arrives while the same key still waits in the type-ahead
// buffer is dropped: a held key never piles up, and the hero stops within
// one repeat of letting go.
void TakeTerminalKey(KeyboardState& keyboard, std::string text);
