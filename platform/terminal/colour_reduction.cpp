/*
 * Turns the RGB colours of a cell grid into entries of the terminal's palette, choosing the
 * nearest by a distance in OkLab that weighs hue heavily. Colours are looked up through a cache
 * that outlives the grid. Before the cells are touched, text colours that would fall on the same
 * entry as their ground get a substitute, and a last check per cell does the same for characters
 * whose two colours have merged.
 */
#include "platform/terminal/colour_reduction.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/terminal/block_symbols.h"

namespace {

// Undoes the sRGB transfer curve, because the OkLab matrices expect linear light.
double Linear(std::uint32_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

OkLabColour ToOkLab(std::uint32_t rgb) {
  const double r = Linear(rgb >> 16 & 0xFF), g = Linear(rgb >> 8 & 0xFF), b = Linear(rgb & 0xFF);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

namespace {

// Below this chroma a colour reads as grey: its hue does not matter.
constexpr double kGreyChroma = 0.03;
// Applies to the squared hue term, so a wrong hue costs more than an equal error in lightness or
// chroma.
constexpr double kHueWeight = 2;

// Lightness and chroma apart, plus the hue's angle apart at the colour's
// chroma; a grey candidate for a colour that has a hue is a right angle off.
double Distance(const OkLabColour& want, const OkLabColour& have) {
  // Not symmetric: only the chroma of `want` decides whether hue counts. For a `want` of chroma
  // 0.1 against a pure grey, dc is 0.1 and dh 0.157, giving 0.01 + 2 * 0.0247 = 0.059 before
  // lightness.
  const double c1 = std::hypot(want.a, want.b), c2 = std::hypot(have.a, have.b);
  double angle = 0;
  if (c1 >= kGreyChroma) {
    // The angle of a colour with almost no chroma is rounding noise, so it is not computed.
    if (c2 < 1e-4) {
      angle = std::numbers::pi / 2;
    } else {
      angle = std::fabs(std::atan2(want.b, want.a) - std::atan2(have.b, have.a));
      // Angles wrap: 350 degrees apart is really 10.
      if (angle > std::numbers::pi) angle = 2 * std::numbers::pi - angle;
    }
  }
  const double dl = want.l - have.l, dc = c1 - c2, dh = c1 * angle;
  return dl * dl + dc * dc + kHueWeight * dh * dh;
}

const std::array<OkLabColour, 256>& PaletteOkLab() {
  // Built once, on the first call, so that a search converts only the wanted colour.
  static const std::array<OkLabColour, 256> lab = [] {
    std::array<OkLabColour, 256> out{};
    for (int i = 0; i < 256; ++i) out[static_cast<std::size_t>(i)] = ToOkLab(TerminalPaletteRgb(i));
    return out;
  }();
  return lab;
}

}  // namespace

std::uint32_t TerminalPaletteRgb(int index) {
  static constexpr std::uint32_t kSixteen[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                                 0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                                 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  static constexpr std::uint32_t kCubeLevels[6] = {0, 95, 135, 175, 215, 255};
  if (index < 16) return kSixteen[index & 15];
  if (index < 232) {
    // Index 100 gives i = 84, so levels 2, 2 and 0: 0x878700.
    const int i = index - 16;
    return kCubeLevels[i / 36] << 16 | kCubeLevels[i / 6 % 6] << 8 | kCubeLevels[i % 6];
  }
  const std::uint32_t grey = 8 + 10 * static_cast<std::uint32_t>(index - 232);
  return grey << 16 | grey << 8 | grey;
}

ColourReducer::ColourReducer(ColourDepth depth) {
  // `end_` is exclusive; other depths keep the members' default range.
  if (depth == ColourDepth::Colours16) first_ = 0, end_ = 16;
}

int ColourReducer::Nearest(std::uint32_t rgb, int avoid) const {
  const OkLabColour want = ToOkLab(rgb);
  const std::array<OkLabColour, 256>& palette = PaletteOkLab();
  int best = -1;
  double bestDistance = 0;
  for (int i = first_; i < end_; ++i) {
    if (i == avoid) continue;
    const double d = Distance(want, palette[static_cast<std::size_t>(i)]);
    // The strict comparison leaves a tie with the lower index. The result is -1 only if no entry
    // but `avoid` was in range.
    if (best < 0 || d < bestDistance) best = i, bestDistance = d;
  }
  return best;
}

int ColourReducer::Known(std::uint32_t rgb) {
  const auto found = known_.find(rgb);
  if (found != known_.end()) return found->second;
  const int index = Nearest(rgb);
  known_.emplace(rgb, index);
  return index;
}

void ColourReducer::Reduce(CellGrid& grid, std::span<const InkOnGround> texts) {
  std::unordered_map<std::uint32_t, int> apart;
  for (const InkOnGround& text : texts) {
    if (text.ink == text.ground) continue;
    const int ground = Known(text.ground);
    // The ground keeps its entry and the ink moves. The substitute stays out of `known_`, so it
    // holds for this grid alone, but there for every cell of that RGB value.
    if (Known(text.ink) == ground) apart[text.ink] = Nearest(text.ink, ground);
  }
  auto reduce = [&](CellColour& colour) {
    if (colour.kind != CellColour::Rgb) return;
    const auto found = apart.find(colour.value);
    colour = IndexedColour(found != apart.end() ? found->second : Known(colour.value));
  };
  for (Cell& cell : grid.cells) {
    // The colours are copied first, because after reduction it can no longer be told whether they
    // differed.
    const CellColour fg = cell.fg, bg = cell.bg;
    reduce(cell.fg);
    reduce(cell.bg);
    if (!IsBlockCharacter(cell.ch) && cell.fg == cell.bg && fg.kind == CellColour::Rgb && !(fg == bg)) {
      cell.fg = IndexedColour(Nearest(fg.value, static_cast<int>(cell.bg.value)));
    }
  }
}
