#include "assets/gif_picture.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "game/game.h"
#include "platform/fatal.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace {

constexpr int kChannel = 1;
constexpr int kTableSize = 4096;

int ReadByte(Game& g) { return static_cast<std::uint8_t>(ReadBinaryText(g, kChannel, 1)[0]); }
int ReadWord(Game& g) { return ReadBinaryWord(g, kChannel); }

[[noreturn]] void Refuse(Game& g, const char* message) {
  PrintLine(g, message);
  EndProgram(g);
}

// Where the next pixel of the picture goes. An interlaced picture comes in
// four passes of rows: every 8th row from the top, every 8th from row 4, every
// 4th from row 2, every 2nd from row 1.
struct Cursor {
  int x = 0, y = 0;
  int pass = 0, step = 8;
  // Every row has had its pixels, or all rows still to come are below the
  // screen: nothing more of the picture can be drawn.
  bool complete = false;
};

// Decodes the LZW codes of one image onto the screen. Decoding ends with the
// picture: once it is complete, whatever the data still holds is not read,
// and strings that land wholly off the screen are not spelled out, so the
// time taken is bounded by the screen and the data read, however many pixels
// the codes claim.
class Decoder {
 public:
  // width and height must be at least 1.
  Decoder(Game& g, int minimumCodeSize, int left, int top, int width, int height, bool interlaced)
      : g_(g),
        m_(minimumCodeSize),
        clear_(1 << minimumCodeSize),
        end_(clear_ + 1),
        firstFree_(clear_ + 2),
        left_(left),
        top_(top),
        right_(left + width),
        bottom_(top + height),
        interlaced_(interlaced),
        frame_(FrameBuffer(g)) {
    cursor_.x = left;
    cursor_.y = top;
    for (int root = 0; root < clear_; ++root) {
      first_[root] = root;
      length_[root] = 1;
    }
    ResetTable();
  }

  void Run() {
    while (!cursor_.complete) {
      int code = ReadCode();
      if (code == end_) return;
      if (code == clear_) {
        // A clear code directly after a clear code only clears again.
        do {
          ResetTable();
          code = ReadCode();
        } while (code == clear_);
        // The table now holds only the single pixels: the end code ends the
        // picture, and a code not in the table yet stops decoding quietly, as
        // any code beyond the table does.
        if (code >= clear_) return;
        lastCode_ = code;
        lastPixel_ = code;
        PutPixel(code);
        continue;
      }
      if (code > nextCode_) return;  // not a code of this table: stop quietly
      // A code one past the table is the previous string and its first pixel.
      const bool pastTable = code == nextCode_;
      const int base = pastTable ? lastCode_ : code;
      const int length = length_[base] + (pastTable ? 1 : 0);
      const int firstPixel = first_[base];
      // A string that lands wholly off the screen only moves the cursor on,
      // without spelling out its pixels.
      Cursor ahead = cursor_;
      if (SkipOffScreen(ahead, length)) {
        cursor_ = ahead;
      } else {
        stack_.clear();
        if (pastTable) stack_.push_back(lastPixel_);
        int current = base;
        while (current >= firstFree_) {
          stack_.push_back(suffix_[current]);
          current = prefix_[current];
        }
        PutPixel(current);
        while (!stack_.empty()) {
          PutPixel(stack_.back());
          stack_.pop_back();
        }
      }
      if (nextCode_ < kTableSize) {
        prefix_[nextCode_] = lastCode_;
        suffix_[nextCode_] = firstPixel;
        first_[nextCode_] = first_[lastCode_];
        length_[nextCode_] = length_[lastCode_] + 1;
        ++nextCode_;
        if (nextCode_ > maxCode_ && codeSize_ < 12) {
          ++codeSize_;
          maxCode_ = maxCode_ * 2 + 1;
        }
      }
      lastPixel_ = firstPixel;
      lastCode_ = code;
    }
  }

 private:
  void ResetTable() {
    nextCode_ = firstFree_;
    codeSize_ = m_ + 1;
    maxCode_ = (1 << (m_ + 1)) - 1;
  }

  // A byte of the current data sub-block; a new sub-block is read when this
  // one is used up. Data that runs into the size-0 sub-block before the end
  // code is an illegal call, as reading from the empty block was.
  int TakeByte() {
    if (blockPosition_ > blockSize_) {
      blockSize_ = ReadByte(g_);
      block_ = ReadBinaryText(g_, kChannel, blockSize_);
      blockPosition_ = 1;
    }
    if (blockPosition_ > blockSize_) FatalError(g_, err::IllegalFunctionCall, "ShowGifPicture");
    return static_cast<std::uint8_t>(block_[static_cast<std::size_t>(blockPosition_++ - 1)]);
  }

  // The next code, least significant bit first.
  int ReadCode() {
    if (bitsLeft_ == 0) {
      currentByte_ = TakeByte();
      bitsLeft_ = 8;
    }
    std::uint32_t work = static_cast<std::uint32_t>(currentByte_) >> (8 - bitsLeft_);
    while (bitsLeft_ < codeSize_) {
      currentByte_ = TakeByte();
      work |= static_cast<std::uint32_t>(currentByte_) << bitsLeft_;
      bitsLeft_ += 8;
    }
    bitsLeft_ -= codeSize_;
    return static_cast<int>(work & static_cast<std::uint32_t>(maxCode_));
  }

  static bool OnScreen(int x, int y) { return x >= 0 && x <= 319 && y >= 0 && y <= 199; }

  // Pixels off the screen are dropped but still move on, so a wide picture
  // is cut at column 319.
  void PutPixel(int value) {
    if (cursor_.complete) return;
    if (OnScreen(cursor_.x, cursor_.y)) frame_[static_cast<std::size_t>(cursor_.y) * 320 + cursor_.x] = static_cast<std::uint8_t>(value);
    if (++cursor_.x == right_) NextRow(cursor_);
  }

  // Moves `c` on by `count` pixels, a row at a time, unless one of them would
  // land on the screen: then it returns false, with `c` part of the way.
  bool SkipOffScreen(Cursor& c, int count) const {
    while (count > 0 && !c.complete) {
      const int onRow = std::min(count, right_ - c.x);
      if (c.y >= 0 && c.y <= 199 && c.x <= 319 && c.x + onRow > 0) return false;
      c.x += onRow;
      count -= onRow;
      if (c.x == right_) NextRow(c);
    }
    return true;
  }

  void NextRow(Cursor& c) const {
    c.x = left_;
    if (!interlaced_) {
      ++c.y;
      // Rows below the screen are never drawn.
      c.complete = c.y >= bottom_ || c.y > 199;
      return;
    }
    // A pass that would start below the picture is skipped; rows below the
    // screen are dropped while the passes go on, as a later pass comes back
    // up, until the last pass goes below the screen.
    c.y += c.step;
    while (c.y >= bottom_ && !c.complete) {
      ++c.pass;
      switch (c.pass) {
        case 1: c.y = top_ + 4; c.step = 8; break;
        case 2: c.y = top_ + 2; c.step = 4; break;
        case 3: c.y = top_ + 1; c.step = 2; break;
        default: c.complete = true; break;
      }
    }
    if (c.pass == 3 && c.y > 199) c.complete = true;
  }

  Game& g_;
  const int m_, clear_, end_, firstFree_;
  const int left_, top_, right_, bottom_;
  const bool interlaced_;
  int nextCode_ = 0, codeSize_ = 0, maxCode_ = 0;
  int bitsLeft_ = 0, currentByte_ = 0;
  int blockSize_ = 0, blockPosition_ = 1;
  std::string block_;
  int lastCode_ = 0, lastPixel_ = 0;
  Cursor cursor_;
  std::span<std::uint8_t> frame_;
  // The string of code k: the string of prefix_[k] followed by suffix_[k];
  // first_ and length_ are its first pixel and its number of pixels. Only
  // entries written since the last clear are read: every code taken is a
  // single pixel or below the next code, and every prefix is a code taken
  // earlier, so a chain always comes down to a single pixel.
  std::array<int, kTableSize> prefix_{};
  std::array<int, kTableSize> suffix_{};
  std::array<int, kTableSize> first_{};
  std::array<int, kTableSize> length_{};
  std::vector<int> stack_;
};

}  // namespace

void ShowGifPicture(Game& g, std::string& fileName) {
  if (fileName.empty()) {
    fileName = InputLine(g, "GIF file", true);
    if (fileName.empty()) EndProgram(g);
  }
  if (fileName.find('.') == std::string::npos) fileName += ".gif";
  OpenBinaryFile(g, fileName, kChannel);

  if (ReadBinaryText(g, kChannel, 6) != "GIF87a") Refuse(g, "Not a GIF87a file.");
  ReadWord(g);  // screen width and height are not used
  ReadWord(g);
  const int flags = ReadByte(g);
  const int background = ReadByte(g);
  if (ReadByte(g) != 0) Refuse(g, "Bad screen descriptor.");
  const bool globalTable = (flags & 0x80) != 0;
  const int colours = 1 << ((flags & 7) + 1);
  const std::string colourTable = globalTable ? ReadBinaryText(g, kChannel, 3 * colours) : std::string();

  while (true) {
    const int separator = ReadByte(g);
    if (separator == 44) break;
    if (separator != 33) Refuse(g, "Unknown extension type.");
    ReadByte(g);  // the extension's label
    for (int size = ReadByte(g); size != 0; size = ReadByte(g)) ReadBinaryText(g, kChannel, size);
  }
  const int left = ReadWord(g);
  const int top = ReadWord(g);
  const int width = ReadWord(g);
  const int height = ReadWord(g);
  const int imageFlags = ReadByte(g);
  if (imageFlags & 0x80) Refuse(g, "Can't handle local colormaps.");
  const bool interlaced = (imageFlags & 0x40) != 0;
  const int minimumCodeSize = ReadByte(g);

  SetScreenMode(g, ModeGraphics256);
  for (int i = 0; i < static_cast<int>(colourTable.size()) / 3; ++i) {
    auto component = [&](int k) { return static_cast<std::uint8_t>(colourTable[static_cast<std::size_t>(3 * i + k)]) / 4; };
    SetPaletteEntry(g, i, component(0), component(1), component(2));
  }
  FillBox(g, 0, 0, 319, 199, background);
  // A code size of 12 or more would start the codes beyond the 4,096 entries
  // of the string table: such data describes no picture.
  // A picture without rows or columns draws nothing.
  if (minimumCodeSize <= 11 && width > 0 && height > 0) {
    Decoder(g, minimumCodeSize, left, top, width, height, interlaced).Run();
  }
  CloseAllFiles(g);
}
