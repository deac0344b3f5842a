/*
 * Compares what a script line expects with the game's state or screen and words the difference.
 * ReplayDriver::Expect calls these checks and turns a text that is not empty into
 * ExpectationFailed. Both pixel checks read through PixelAt and share its -1 for a place off the
 * screen.
 */
#include "tools/replay/expectations.h"

#include <cmath>

#include "game/game.h"
#include "platform/charset/charset.h"
#include "platform/screen_image.h"
#include "session/screen_fingerprint.h"

namespace {

std::string TrimEnd(std::string text) {
  // Text that is empty or all blanks gives npos and ends up empty.
  const std::size_t end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

int PixelAt(const ScreenState& s, int x, int y) {
  // Tested before indexing: an x past the right edge would otherwise read a pixel of the next row.
  if (x < 0 || y < 0 || x >= ScreenWidth(s) || y >= ScreenHeight(s)) return -1;
  return s.pixels[static_cast<std::size_t>(y) * ScreenWidth(s) + x];
}

}  // namespace

std::string CheckField(const StateFields& fields, std::string_view name, std::string_view expectedJson) {
  for (const auto& [field, value] : fields) {
    if (field != name) continue;
    // Compared as text, so the spelling counts: 3 does not match 3.0.
    if (value == expectedJson) return "";
    return std::string(name) + " is " + value;
  }
  return "the state has no field " + std::string(name);
}

std::string CheckScreenFingerprint(const ScreenState& screen, std::string_view expected) {
  const std::string seen = ScreenFingerprint(screen);
  if (seen == expected) return "";
  return "the screen's fingerprint is " + seen;
}

std::string CheckPixel(const ScreenState& screen, int x, int y, int colour) {
  const int seen = PixelAt(screen, x, y);
  if (seen == colour) return "";
  if (seen < 0) return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is not on the screen";
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(seen);
}

std::string CheckDrawnText(const Game& g, int x, int y, int scale, int colour, std::string_view cp437) {
  // A scale of 0 would divide by zero below.
  if (scale < 1) scale = 1;
  if (scale > 10) scale = 10;
  // Worked out here on purpose rather than by calling DrawText: the check must
  // stay independent of the renderer to catch its faults. Rows start one dot
  // below y / scale.
  const int top = static_cast<int>(std::floor(static_cast<double>(y) / scale));
  int wrong = 0;
  std::string first;
  for (std::size_t k = 0; k < cp437.size(); ++k) {
    const int code = static_cast<unsigned char>(cp437[k]);
    // Skipped codes still count in k, so later characters keep their place.
    if (code > 128) continue;
    for (int row = 1; row <= 8; ++row) {
      for (int column = 1; column <= 6; ++column) {
        const bool set = g.FontDots[code][row][column] == 1;
        const int px = x + 6 * scale * static_cast<int>(k) + (column - 1) * scale;
        // With y 17 and scale 2, top is 8, so row 1 is read at 18 and row 8 at 32.
        const int py = (top + row) * scale;
        const int seen = PixelAt(g.screen, px, py);
        // Dots off the screen are passed over. An empty dot may show any colour but the text's.
        if (seen < 0 || set == (seen == colour)) continue;
        if (wrong++ == 0) {
          first = "character " + std::to_string(k + 1) + " dot (" + std::to_string(column) + ", " +
                  std::to_string(row) + ") at (" + std::to_string(px) + ", " + std::to_string(py) + ") is " +
                  std::to_string(seen);
        }
      }
    }
  }
  if (wrong == 0) return "";
  return std::to_string(wrong) + " dot(s) differ, first " + first;
}

std::string CheckTextRow(const ScreenState& screen, int row, std::string_view utf8) {
  if (row < 1 || row > kTextRows) return "row " + std::to_string(row) + " is not on the screen";
  // Both sides lose their end blanks, but leading blanks must match.
  const std::string seen = TrimEnd(Cp437ToUtf8(VisibleTextRow(screen, row)));
  if (seen == TrimEnd(std::string(utf8))) return "";
  return "row " + std::to_string(row) + " reads \"" + seen + "\"";
}
