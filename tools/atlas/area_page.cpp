#include <algorithm>
#include <cstdlib>

#include "platform/screen.h"
#include "tools/atlas/atlas_pages.h"
#include "tools/content/map_rules.h"
#include "world/tile_table.h"

namespace {

constexpr int kCaptionLine = 10;
constexpr Rgb kEntryColour{60, 240, 60};
constexpr Rgb kExitColour{255, 60, 60};
constexpr Rgb kNoticeColour{255, 170, 0};
constexpr Rgb kTalkColour{0, 220, 255};
constexpr Rgb kZoneColour{255, 0, 255};
constexpr Rgb kFaultColour{255, 110, 110};

// The image a cell shows in this area, or nullptr when it shows black.
const ::Picture* CellPicture(int tile, int areaId, bool overworld, const AtlasContent& content, bool& missing) {
  // Tile 10 keeps what the screen showed: black here.
  const std::string_view name = TileImageName(tile, areaId, !overworld);
  missing = false;
  if (name.empty()) return nullptr;
  const auto found = content.images.find(std::string(name));
  if (found == content.images.end()) {
    missing = true;
    return nullptr;
  }
  return &found->second;
}

// A cell whose picture is not drawn yet: light where the hero may walk, dark
// where he may not, with a magenta corner, so the map still reads.
void MissingCell(Canvas& canvas, int x, int y, int size, bool passable) {
  canvas.Fill(x, y, size, size, passable ? Rgb{120, 140, 110} : Rgb{50, 40, 55});
  canvas.Fill(x, y, size / 4, size / 4, Rgb{220, 0, 220});
}

struct Mark {
  CellPos cell;
  Rgb colour;
  std::string label;
};

// Entries, then the steps (exits red, notices and the door orange), the
// talks, and the zones; one mark for triggers that share a cell and a label.
std::vector<Mark> MarksOf(const AreaRecord& area) {
  std::vector<Mark> marks;
  auto add = [&marks](CellPos cell, Rgb colour, std::string_view label) {
    const bool same = std::any_of(marks.begin(), marks.end(), [&](const Mark& m) {
      return m.cell == cell && m.colour == colour && m.label == label;
    });
    if (!same) marks.push_back({cell, colour, std::string(label)});
  };
  for (const Entry& e : area.entries) add(HeroCell(e.at), kEntryColour, e.label);
  for (const Trigger& t : area.triggers) {
    if (t.kind == TriggerKind::Talk || t.kind == TriggerKind::Zone) continue;
    add(HeroCell(t.at), t.kind == TriggerKind::Exit ? kExitColour : kNoticeColour, t.label);
  }
  for (const Trigger& t : area.triggers) {
    if (t.kind == TriggerKind::Talk) add(HeroCell(t.at), kTalkColour, t.label);
  }
  for (const Trigger& t : area.triggers) {
    if (t.kind != TriggerKind::Zone) continue;
    for (CellPos c : TriggerCells(t)) add(c, kZoneColour, t.label);
  }
  return marks;
}

}  // namespace

Canvas RenderAreaPage(const AreaRecord& area, const WorldGrid& grid, const AtlasContent& content, int scale,
                      const std::vector<std::string>& faults) {
  const bool overworld = area.mapFile.empty();
  const auto marks = MarksOf(area);
  // The map's own cells, widened to any marked cell that lies outside them.
  int firstColumn = 1, firstRow = 1, lastColumn = std::max(grid.columns, 1), lastRow = std::max(grid.rows, 1);
  for (const Mark& m : marks) {
    if (!WorldGrid::Contains(m.cell)) continue;
    firstColumn = std::min(firstColumn, m.cell.column);
    firstRow = std::min(firstRow, m.cell.row);
    lastColumn = std::max(lastColumn, m.cell.column);
    lastRow = std::max(lastRow, m.cell.row);
  }
  const int cell = kTilePixels * scale;
  const int captionLines = 2 + static_cast<int>(faults.size());
  const int top = captionLines * kCaptionLine + 4;
  // Room on the right for the labels of the last column.
  const int width = std::max((lastColumn - firstColumn + 1) * cell + 160, 560);
  Canvas canvas(width, top + (lastRow - firstRow + 1) * cell, Rgb{16, 16, 24});

  const std::string title = (overworld ? std::string("overworld") : std::string(area.mapFile)) + "  area " +
                            std::to_string(area.areaId) + "  " + std::to_string(grid.columns) + "x" +
                            std::to_string(grid.rows) + (faults.empty() ? "  rules kept" : "  rules broken:");
  canvas.Text(2, 2, title, Rgb{255, 255, 255});
  int keyX = 2;
  for (const auto& [colour, name] : {std::pair{kEntryColour, "entry"}, {kExitColour, "area change"},
                                     {kNoticeColour, "notice/door"}, {kTalkColour, "talk"}, {kZoneColour, "snake"}}) {
    canvas.Outline(keyX, 2 + kCaptionLine, 8, 8, 2, colour);
    canvas.Text(keyX + 11, 2 + kCaptionLine, name, colour);
    keyX += 11 + static_cast<int>(std::string_view(name).size()) * 8 + 12;
  }
  for (std::size_t i = 0; i < faults.size(); ++i) {
    canvas.Text(2, 2 + kCaptionLine * static_cast<int>(2 + i), faults[i], kFaultColour);
  }

  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const int x = (column - firstColumn) * cell, y = top + (row - firstRow) * cell;
      bool missing = false;
      const ::Picture* picture = CellPicture(grid.At({column, row}).tile, area.areaId, overworld, content, missing);
      if (missing) {
        MissingCell(canvas, x, y, cell, grid.Passable({column, row}));
      } else if (picture) {
        canvas.Picture(x, y, *picture, content.palette, scale);
      } else {
        canvas.Fill(x, y, cell, cell, Rgb{0, 0, 0});
      }
      if (!grid.Written({column, row})) canvas.Outline(x, y, cell, cell, 1, Rgb{90, 90, 90});
    }
  }

  // Outlines first, labels after, so no outline cuts through a label; a label
  // already written close by for the same thing is not repeated.
  std::vector<const Mark*> written;
  struct Box {
    int x, y, w, h;
  };
  std::vector<Box> taken;  // labels already placed, so that a new one moves down past them
  for (const Mark& m : marks) {
    const int x = (m.cell.column - firstColumn) * cell, y = top + (m.cell.row - firstRow) * cell;
    canvas.Outline(x, y, cell, cell, std::max(2, scale), m.colour);
  }
  for (const Mark& m : marks) {
    const bool nearby = std::any_of(written.begin(), written.end(), [&](const Mark* w) {
      return w->label == m.label && std::abs(w->cell.column - m.cell.column) + std::abs(w->cell.row - m.cell.row) <= 3;
    });
    if (nearby) continue;
    written.push_back(&m);
    const int x = (m.cell.column - firstColumn) * cell + cell + 3;
    int y = top + (m.cell.row - firstRow) * cell + 2;
    const int w = static_cast<int>(m.label.size()) * 8 + 2;
    auto overlaps = [&](const Box& b) { return x < b.x + b.w && b.x < x + w && y < b.y + b.h && b.y < y + 10; };
    while (std::any_of(taken.begin(), taken.end(), overlaps)) y += 10;
    taken.push_back(Box{x, y, w, 10});
    canvas.Label(x, y, m.label, m.colour);
  }
  return canvas;
}
