/*
 * Turns the RGB colours of a cell grid into palette indices by drawing them with chafa and reading
 * back what it picked. Reduce gathers the colours known_ does not hold yet, ReduceMissing adds an
 * index for each, and only then is the grid rewritten from known_.
 */
#include "platform/terminal/chafa_colours.h"

#include <chafa.h>

#include <algorithm>
#include <vector>

#include "platform/terminal/screen_cells.h"

void ChafaColours::ReduceMissing(const std::vector<std::uint32_t>& colours) {
  // One cell per colour, each cell's 8x8 pixels in that colour; the space is
  // the only symbol, so chafa picks only the background: the nearest entry.
  constexpr int kCell = 8;
  const int count = static_cast<int>(colours.size());
  ChafaSymbolMap* symbols = chafa_symbol_map_new();
  chafa_symbol_map_add_by_range(symbols, ' ', ' ');
  ChafaCanvasConfig* config = chafa_canvas_config_new();
  chafa_canvas_config_set_geometry(config, count, 1);
  chafa_canvas_config_set_symbol_map(config, symbols);
  chafa_canvas_config_set_canvas_mode(
      config, depth_ == ColourDepth::Colours16 ? CHAFA_CANVAS_MODE_INDEXED_16 : CHAFA_CANVAS_MODE_INDEXED_240);
  // Dithering or preprocessing could alter a colour according to its neighbours, yet the index
  // kept in known_ must depend on the colour alone.
  chafa_canvas_config_set_dither_mode(config, CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config, FALSE);
  chafa_canvas_config_set_color_extractor(config, CHAFA_COLOR_EXTRACTOR_AVERAGE);
  ChafaCanvas* canvas = chafa_canvas_new(config);

  const int width = count * kCell;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * kCell * 4);
  for (int y = 0; y < kCell; ++y) {
    for (int x = 0; x < width; ++x) {
      // With three colours the image is 24 pixels wide, and x 8 to 15 take colours[1].
      const std::uint32_t rgb = colours[static_cast<std::size_t>(x / kCell)];
      std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
      p[0] = static_cast<std::uint8_t>(rgb >> 16);
      p[1] = static_cast<std::uint8_t>(rgb >> 8);
      p[2] = static_cast<std::uint8_t>(rgb);
      p[3] = 255;
    }
  }
  chafa_canvas_draw_all_pixels(canvas, CHAFA_PIXEL_RGBA8_UNASSOCIATED, pixels.data(), width, kCell, width * 4);
  for (int i = 0; i < count; ++i) {
    gint fg = 0, bg = 0;
    chafa_canvas_get_raw_colors_at(canvas, i, 0, &fg, &bg);
    // In these indexed modes the raw colour is a palette index; a negative one means no colour and
    // is kept as entry 0.
    known_[colours[static_cast<std::size_t>(i)]] = bg < 0 ? 0 : bg;
  }
  chafa_canvas_unref(canvas);
  chafa_canvas_config_unref(config);
  chafa_symbol_map_unref(symbols);
}

void ChafaColours::Reduce(CellGrid& grid) {
  std::vector<std::uint32_t> missing;
  std::unordered_map<std::uint32_t, bool> seen;
  auto note = [&](const CellColour& c) {
    // The emplace comes last and succeeds once per value, so missing holds no duplicates.
    if (c.kind == CellColour::Rgb && !known_.contains(c.value) && seen.emplace(c.value, true).second) {
      missing.push_back(c.value);
    }
  };
  for (const Cell& cell : grid.cells) {
    note(cell.fg);
    note(cell.bg);
  }
  // A canvas of a few thousand cells at a time keeps its pixels small.
  constexpr std::size_t kBatch = 4096;
  // 5000 missing colours go as 4096 and then 904; with none the loop does not run, so
  // ReduceMissing never gets an empty list.
  for (std::size_t at = 0; at < missing.size(); at += kBatch) {
    ReduceMissing(std::vector<std::uint32_t>(
        missing.begin() + static_cast<std::ptrdiff_t>(at),
        missing.begin() + static_cast<std::ptrdiff_t>(std::min(missing.size(), at + kBatch))));
  }
  // at() throws for an absent colour, so this must follow the batches.
  ReduceColours(grid, [this](std::uint32_t rgb) { return IndexedColour(known_.at(rgb)); });
}
