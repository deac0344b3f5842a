// The terminal's key decoder (platform/terminal/key_decoder.cpp): any bytes a
// terminal may send. The decoder must never crash,
// keep more than one unfinished sequence's bytes pending, or make a key text
// the game cannot read (empty, or a NUL not followed by a scan code); a
// flush leaves nothing pending outside a paste.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoder decoder;
  decoder.utf8 = (data[0] & 1) == 0;
  DecodedInput input;
  // The first byte also cuts the rest into reads, as a terminal's writes may
  // arrive in pieces.
  const std::size_t piece = 1 + data[0] / 2;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  for (std::size_t at = 0; at < bytes.size(); at += piece) {
    DecodeKeys(decoder, bytes.substr(at, piece), input);
    if (decoder.pending.size() > 40) std::abort();
  }
  FlushKeys(decoder, input);
  if (!decoder.pasting && !decoder.pending.empty()) std::abort();
  for (const TerminalKey& k : input.keys) {
    const std::string& key = k.text;
    if (key.empty() || key.size() > 2 || (key.size() == 2 && key[0] != '\0') || (key.size() == 1 && key[0] == '\0')) {
      std::abort();
    }
  }
  return 0;
}
