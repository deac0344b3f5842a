// A strict reader of single-image GIF files for the tests, written from the
// format's rules alone and sharing nothing with the writer. It reports every
// oddity it sees instead of tolerating it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gif_test {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct LzwResult {
  std::vector<std::uint8_t> pixels;
  std::string error;             // empty when the stream was sound
  int clearCodes = 0;            // counting the opening one
  int codesWhileFull = 0;        // codes other than clear read while the table was full
  int widestCode = 0;            // in bits
  bool bytesAfterEnd = false;    // whole bytes of data left after the end code
  int paddingBits = 0;           // bits after the end code in its last byte, must be zero
  bool nonZeroPadding = false;
};

// Decodes a GIF LZW stream (the data sub-blocks already joined).
inline LzwResult DecodeLzw(const std::vector<std::uint8_t>& data, int minCodeSize) {
  LzwResult r;
  const int clear = 1 << minCodeSize, end = clear + 1;
  std::array<int, 4096> prefix{};
  std::array<std::uint8_t, 4096> suffix{};
  std::array<std::uint8_t, 4096> first{};
  std::array<int, 4096> length{};
  for (int i = 0; i < clear; ++i) {
    suffix[i] = first[i] = static_cast<std::uint8_t>(i);
    length[i] = 1;
  }
  int size = minCodeSize + 1;
  int next = end + 1;
  int previous = -1;
  std::size_t bitPosition = 0;
  const std::size_t totalBits = data.size() * 8;
  auto read = [&](int bits, int& code) {
    if (bitPosition + bits > totalBits) return false;
    code = 0;
    for (int i = 0; i < bits; ++i, ++bitPosition) {
      code |= ((data[bitPosition / 8] >> (bitPosition % 8)) & 1) << i;
    }
    return true;
  };
  auto emit = [&](int code) {
    std::vector<std::uint8_t> s(length[code]);
    for (int c = code, i = length[code] - 1; i >= 0; --i, c = prefix[c]) s[i] = suffix[c];
    r.pixels.insert(r.pixels.end(), s.begin(), s.end());
  };
  bool started = false;
  for (;;) {
    int code = 0;
    if (!read(size, code)) {
      r.error = "data ends before the end code";
      return r;
    }
    if (size > r.widestCode) r.widestCode = size;
    if (!started && code != clear) {
      r.error = "the stream does not open with a clear code";
      return r;
    }
    started = true;
    if (code == clear) {
      ++r.clearCodes;
      size = minCodeSize + 1;
      next = end + 1;
      previous = -1;
      continue;
    }
    if (code == end) break;
    if (next == 4096) ++r.codesWhileFull;
    if (previous < 0) {
      if (code >= clear) {
        r.error = "first code after a clear is not a pixel";
        return r;
      }
      emit(code);
      previous = code;
      continue;
    }
    if (code > next || (code == next && next == 4096)) {
      r.error = "code " + std::to_string(code) + " is beyond the table (next " + std::to_string(next) + ")";
      return r;
    }
    if (next < 4096) {
      // The new entry is the previous string plus the first pixel of this one
      // (of the previous string itself when this code is the entry being made).
      prefix[next] = previous;
      suffix[next] = code == next ? first[previous] : first[code];
      first[next] = first[previous];
      length[next] = length[previous] + 1;
      ++next;
      if (next == (1 << size) && size < 12) ++size;
    }
    emit(code);
    previous = code;
  }
  const std::size_t rest = totalBits - bitPosition;
  r.bytesAfterEnd = rest >= 8;
  r.paddingBits = static_cast<int>(rest % 8);
  for (std::size_t b = bitPosition; b < totalBits; ++b) {
    if ((data[b / 8] >> (b % 8)) & 1) r.nonZeroPadding = true;
  }
  return r;
}

struct GifFile {
  std::string error;  // empty when the file was read to its trailer
  std::string signature;
  int screenWidth = 0, screenHeight = 0;
  std::uint8_t screenFlags = 0, background = 0, reserved = 0;
  std::vector<Rgb> globalTable;
  int extensions = 0;
  int left = 0, top = 0, width = 0, height = 0;
  std::uint8_t imageFlags = 0;
  int minCodeSize = 0;
  std::vector<int> subBlockSizes;  // without the closing 0
  LzwResult lzw;
  bool trailerLast = false;  // 0x3B is the file's last byte
};

inline GifFile ReadGif(const std::vector<std::uint8_t>& bytes) {
  GifFile g;
  std::size_t at = 0;
  auto need = [&](std::size_t n) {
    if (at + n > bytes.size()) {
      if (g.error.empty()) g.error = "file ends early at byte " + std::to_string(at);
      return false;
    }
    return true;
  };
  auto byte = [&]() -> int { return need(1) ? bytes[at++] : -1; };
  auto word = [&]() -> int {
    if (!need(2)) return -1;
    const int v = bytes[at] | bytes[at + 1] << 8;
    at += 2;
    return v;
  };
  if (!need(6)) return g;
  g.signature.assign(bytes.begin(), bytes.begin() + 6);
  at = 6;
  g.screenWidth = word();
  g.screenHeight = word();
  g.screenFlags = static_cast<std::uint8_t>(byte());
  g.background = static_cast<std::uint8_t>(byte());
  g.reserved = static_cast<std::uint8_t>(byte());
  if (g.screenFlags & 0x80) {
    const int colours = 2 << (g.screenFlags & 7);
    if (!need(3 * static_cast<std::size_t>(colours))) return g;
    for (int i = 0; i < colours; ++i, at += 3) g.globalTable.push_back({bytes[at], bytes[at + 1], bytes[at + 2]});
  }
  int separator = byte();
  while (separator == '!') {
    ++g.extensions;
    byte();  // label
    for (int n = byte(); n > 0; n = byte()) {
      if (!need(static_cast<std::size_t>(n))) return g;
      at += static_cast<std::size_t>(n);
    }
    separator = byte();
  }
  if (separator != ',') {
    if (g.error.empty()) g.error = "no image descriptor";
    return g;
  }
  g.left = word();
  g.top = word();
  g.width = word();
  g.height = word();
  g.imageFlags = static_cast<std::uint8_t>(byte());
  if (g.imageFlags & 0x80) {
    g.error = "local colour table";
    return g;
  }
  g.minCodeSize = byte();
  std::vector<std::uint8_t> data;
  for (int n = byte(); n > 0; n = byte()) {
    g.subBlockSizes.push_back(n);
    if (!need(static_cast<std::size_t>(n))) return g;
    data.insert(data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += static_cast<std::size_t>(n);
  }
  if (!g.error.empty()) return g;
  const int trailer = byte();
  g.trailerLast = trailer == 0x3B && at == bytes.size();
  if (g.minCodeSize < 2 || g.minCodeSize > 8) {
    g.error = "bad minimum code size";
    return g;
  }
  g.lzw = DecodeLzw(data, g.minCodeSize);
  if (!g.lzw.error.empty()) g.error = g.lzw.error;
  return g;
}

}  // namespace gif_test
