// Screen modes and the palette.
#include "platform/screen.h"

#include <algorithm>

#include "platform/fatal.h"
#include "platform/machine.h"

namespace {

void ResetText(ScreenState& s) {
  s.text.fill(TextCell{});
  s.cursorRow = 1;
  s.cursorColumn = 1;
}

}  // namespace

namespace {

bool TextScreenShowsSomething(const ScreenState& s) {
  return std::any_of(s.text.begin(), s.text.end(), [](const TextCell& c) { return c.ch != ' ' && c.colour != 0; });
}

}  // namespace

void SetScreenMode(Machine& m, ScreenMode mode) {
  ScreenState& s = m.screen;
  if (s.mode == mode) return;
  // The loading screen would otherwise be gone before a display showed it.
  if (s.mode == ModeText80 && TextScreenShowsSomething(s)) m.backend->HoldTextScreen(m);
  s.mode = mode;
  s.pixels.assign(static_cast<std::size_t>(ScreenWidth(s)) * ScreenHeight(s), 0);
  if constexpr (kCountDrawingWork) {
    s.work.fillRuns += static_cast<std::uint64_t>(ScreenHeight(s));
    s.work.fillBytes += s.pixels.size();
  }
  ResetText(s);
  s.textColour = mode == ModeText80 ? 7 : 15;
  if (mode == ModeGraphics256) s.palette = DefaultVgaPalette();
  MarkScreenChanged(s);
}

void SetTextWidth(Machine& m, int columns) {
  const ScreenMode mode = m.screen.mode;
  if (columns == 80) {
    if (mode == ModeGraphics256) SetScreenMode(m, ModeText80);
    return;  // the other modes already have 80 columns
  }
  if (columns == 40 && mode == ModeGraphics256) return;
  // A 40-column text screen is not offered by this display.
  FatalError(m, err::IllegalFunctionCall, "SetTextWidth");
}

void ClearScreen(Machine& m) {
  std::fill(m.screen.pixels.begin(), m.screen.pixels.end(), 0);
  if constexpr (kCountDrawingWork) {
    m.screen.work.fillRuns += static_cast<std::uint64_t>(ScreenHeight(m.screen));
    m.screen.work.fillBytes += m.screen.pixels.size();
  }
  ResetText(m.screen);
  MarkScreenChanged(m.screen);
}

std::span<std::uint8_t> FrameBuffer(Machine& m) {
  if (m.screen.mode != ModeGraphics256) return {};
  // Whoever writes through the span changes what is shown.
  MarkScreenChanged(m.screen);
  return std::span<std::uint8_t>(m.screen.pixels);
}

void SetPaletteEntry(Machine& m, int index, int red, int green, int blue) {
  // Only the low byte of each value counts, and the DAC keeps 6 bits of it.
  auto six = [](int v) { return static_cast<std::uint8_t>(v & 0xFF & 63); };
  m.screen.palette[index & 0xFF] = PaletteEntry{six(red), six(green), six(blue)};
  MarkScreenChanged(m.screen);
}
