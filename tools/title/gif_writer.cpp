#include "tools/title/gif_writer.h"

#include <algorithm>
#include <stdexcept>

namespace title {

namespace {

constexpr int kMaxCodeBits = 12;
constexpr int kTableSize = 1 << kMaxCodeBits;

// Collects codes of varying width into bytes, low bits first.
class BitPacker {
 public:
  void Put(int code, int bits) {
    buffer_ |= static_cast<std::uint32_t>(code) << filled_;
    filled_ += bits;
    while (filled_ >= 8) {
      bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  std::vector<std::uint8_t> Finish() {
    if (filled_ > 0) bytes_.push_back(static_cast<std::uint8_t>(buffer_ & 0xFF));
    buffer_ = 0;
    filled_ = 0;
    return std::move(bytes_);
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::uint32_t buffer_ = 0;
  int filled_ = 0;
};

// The strings defined so far, each as (code of its prefix, last pixel) ->
// code, in an open-addressing hash table at most half full.
class StringTable {
 public:
  StringTable() : keys_(kSlots, kEmpty), codes_(kSlots, 0) {}
  void Clear() { std::fill(keys_.begin(), keys_.end(), kEmpty); }
  int Find(int prefix, int pixel) const {
    const std::int32_t key = prefix << 8 | pixel;
    for (std::size_t slot = Slot(key);; slot = (slot + 1) & (kSlots - 1)) {
      if (keys_[slot] == key) return codes_[slot];
      if (keys_[slot] == kEmpty) return -1;
    }
  }
  void Add(int prefix, int pixel, int code) {
    const std::int32_t key = prefix << 8 | pixel;
    std::size_t slot = Slot(key);
    while (keys_[slot] != kEmpty) slot = (slot + 1) & (kSlots - 1);
    keys_[slot] = key;
    codes_[slot] = static_cast<std::uint16_t>(code);
  }

 private:
  static constexpr std::size_t kSlots = 2 * kTableSize;
  static constexpr std::int32_t kEmpty = -1;
  static std::size_t Slot(std::int32_t key) {
    return (static_cast<std::uint32_t>(key) * 2654435761u >> 19) & (kSlots - 1);
  }
  std::vector<std::int32_t> keys_;
  std::vector<std::uint16_t> codes_;
};

void PutWord(std::vector<std::uint8_t>& out, int value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> LzwCompress(const std::vector<std::uint8_t>& pixels, int minCodeSize) {
  if (minCodeSize < 2 || minCodeSize > 8) throw std::invalid_argument("LZW minimum code size must be 2..8");
  const int alphabet = 1 << minCodeSize;
  const int clearCode = alphabet;
  const int endCode = alphabet + 1;
  const int firstFree = alphabet + 2;
  for (std::uint8_t p : pixels) {
    if (p >= alphabet) throw std::invalid_argument("pixel value outside the code alphabet");
  }

  StringTable table;
  BitPacker out;
  int codeBits = minCodeSize + 1;
  int nextCode = firstFree;

  auto resetTable = [&] {
    table.Clear();
    codeBits = minCodeSize + 1;
    nextCode = firstFree;
  };

  out.Put(clearCode, codeBits);
  if (pixels.empty()) {
    out.Put(endCode, codeBits);
    return out.Finish();
  }

  int current = pixels[0];
  for (std::size_t i = 1; i < pixels.size(); ++i) {
    const int pixel = pixels[i];
    const int known = table.Find(current, pixel);
    if (known >= 0) {
      current = known;
      continue;
    }
    out.Put(current, codeBits);
    // The reader defines this same entry one code later, when it learns the
    // first pixel of the next string; it widens its codes once the entry
    // numbered 2^bits exists, so the writer widens right after making it.
    table.Add(current, pixel, nextCode);
    if (nextCode == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
    ++nextCode;
    if (nextCode == kTableSize) {
      out.Put(clearCode, codeBits);
      resetTable();
    }
    current = pixel;
  }
  out.Put(current, codeBits);
  // Reading that last code makes the reader define one more entry, which can
  // widen its codes just before the end code arrives.
  if (nextCode != firstFree && nextCode == (1 << codeBits) && codeBits < kMaxCodeBits) ++codeBits;
  out.Put(endCode, codeBits);
  return out.Finish();
}

std::vector<std::uint8_t> EncodeGif87a(const IndexedPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 0xFFFF || picture.height > 0xFFFF) {
    throw std::invalid_argument("picture size out of range");
  }
  if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) {
    throw std::invalid_argument("pixel count does not match the picture size");
  }
  if (picture.palette.size() > 256) throw std::invalid_argument("more than 256 colours");

  std::vector<std::uint8_t> out = {'G', 'I', 'F', '8', '7', 'a'};
  PutWord(out, picture.width);
  PutWord(out, picture.height);
  // Global table present (bit 7), 8 bits per primary (bits 4..6 = 7), not
  // sorted, 2^(7+1) = 256 entries (bits 0..2 = 7).
  out.push_back(0xF7);
  out.push_back(picture.background);
  out.push_back(0);  // reserved
  for (int i = 0; i < 256; ++i) {
    const Rgb c = i < static_cast<int>(picture.palette.size()) ? picture.palette[i] : Rgb{};
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }

  out.push_back(',');
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, picture.width);
  PutWord(out, picture.height);
  out.push_back(0);  // no local table, not interlaced

  constexpr int kMinCodeSize = 8;
  out.push_back(kMinCodeSize);
  const std::vector<std::uint8_t> data = LzwCompress(picture.pixels, kMinCodeSize);
  for (std::size_t at = 0; at < data.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, data.size() - at);
    out.push_back(static_cast<std::uint8_t>(n));
    out.insert(out.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
               data.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  out.push_back(0);
  out.push_back(0x3B);
  return out;
}

}  // namespace title
