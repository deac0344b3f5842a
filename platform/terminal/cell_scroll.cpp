#include "platform/terminal/cell_scroll.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A shift is not worth it unless it saves at least this many cells: its own
// bytes cost about as much as rewriting a few cells.
constexpr int kMinSaving = 24;

const Cell kBlank{};

bool Alike(const Cell& a, const Cell& b) { return a.SameLook(b); }

// Cells of row `row` in columns [c0, c1) of `next` that differ from the
// shown cells `dx` columns to the left (blank where that falls outside
// [c0, c1)).
int RowMisses(const CellGrid& shown, const CellGrid& next, int row, int sourceRow, int c0, int c1, int dx,
              bool sourceBlank) {
  int misses = 0;
  for (int c = c0; c < c1; ++c) {
    const int from = c - dx;
    const Cell& was = sourceBlank || from < c0 || from >= c1 ? kBlank : shown.at(from, sourceRow);
    if (!Alike(was, next.at(c, row))) ++misses;
  }
  return misses;
}

struct Band {
  int first = 0, end = 0, saving = 0;
};

// The run of rows with the largest total saving (the largest-sum run).
Band BestBand(const std::vector<int>& saving, int firstRow) {
  Band best, current{firstRow, firstRow, 0};
  for (std::size_t i = 0; i < saving.size(); ++i) {
    const int row = firstRow + static_cast<int>(i);
    if (current.saving <= 0) current = {row, row, 0};
    current.saving += saving[i];
    current.end = row + 1;
    if (current.saving > best.saving) best = current;
  }
  return best;
}

// The vertical shifts worth trying: those that take a shown row onto a next
// row that looks the same, where it does not already, voted for by rows.
std::vector<int> VerticalCandidates(const CellGrid& shown, const CellGrid& next, const CellRect& a) {
  auto rowHash = [](const CellGrid& g, int row, int c0, int c1, bool& uniform) {
    std::uint64_t h = 1469598103934665603ull;
    uniform = true;
    for (int c = c0; c < c1; ++c) {
      // By look: a block cell by its halves, whichever character drew it.
      const Cell& cell = g.at(c, row);
      CellColour upper, lower;
      const std::uint64_t v =
          cell.Halves(upper, lower)
              ? (std::uint64_t{upper.kind} << 60 | std::uint64_t{upper.value} << 32 | std::uint64_t{lower.kind} << 28 |
                 lower.value)
              : (std::uint64_t{cell.ch} << 40 ^ std::uint64_t{cell.fg.value} << 20 ^ cell.bg.value ^ 1ull << 63);
      h = (h ^ v) * 1099511628211ull;
      if (!Alike(cell, g.at(c0, row))) uniform = false;
    }
    return h;
  };
  std::vector<std::uint64_t> was(static_cast<std::size_t>(a.rows)), now(static_cast<std::size_t>(a.rows));
  std::vector<bool> nowUniform(static_cast<std::size_t>(a.rows));
  for (int r = 0; r < a.rows; ++r) {
    bool uniform = false;
    was[static_cast<std::size_t>(r)] = rowHash(shown, a.top + r, 0, shown.columns, uniform);
    now[static_cast<std::size_t>(r)] = rowHash(next, a.top + r, 0, next.columns, uniform);
    nowUniform[static_cast<std::size_t>(r)] = uniform;
  }
  std::vector<int> votes(static_cast<std::size_t>(2 * a.rows + 1), 0);
  for (int r = 0; r < a.rows; ++r) {
    if (nowUniform[static_cast<std::size_t>(r)] || now[static_cast<std::size_t>(r)] == was[static_cast<std::size_t>(r)])
      continue;
    for (int s = 0; s < a.rows; ++s) {
      if (s != r && was[static_cast<std::size_t>(s)] == now[static_cast<std::size_t>(r)])
        ++votes[static_cast<std::size_t>(r - s + a.rows)];
    }
  }
  std::vector<int> candidates;
  for (int k = 0; k < 2; ++k) {
    const auto top = std::max_element(votes.begin(), votes.end());
    if (*top < 2) break;
    candidates.push_back(static_cast<int>(top - votes.begin()) - a.rows);
    *top = 0;
  }
  return candidates;
}

// The horizontal shifts worth trying, from a sample of rows: for each, the
// shift that matches most of its cells.
std::vector<int> HorizontalCandidates(const CellGrid& shown, const CellGrid& next, const CellRect& a) {
  // The game's view moves by a tile, 16 pixels: a few dozen cells at most.
  const int maxShift = std::min(a.columns / 2, 64);
  std::vector<int> matched(static_cast<std::size_t>(2 * maxShift + 1), 0);
  const int c0 = a.left, c1 = a.left + a.columns;
  for (int r = a.top; r < a.top + a.rows; r += 8) {
    if (RowMisses(shown, next, r, r, c0, c1, 0, false) == 0) continue;
    for (int dx = -maxShift; dx <= maxShift; ++dx) {
      if (dx == 0) continue;
      matched[static_cast<std::size_t>(dx + maxShift)] += a.columns - RowMisses(shown, next, r, r, c0, c1, dx, false);
    }
  }
  std::vector<int> candidates;
  const auto top = std::max_element(matched.begin(), matched.end());
  if (*top > 0) candidates.push_back(static_cast<int>(top - matched.begin()) - maxShift);
  return candidates;
}

void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) out += std::to_string(n);
  out += final;
}

void Position(std::string& out, TerminalModel& model, int column, int row) {
  out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
  model.cursorColumn = column;
  model.cursorRow = row;
}

}  // namespace

CellShift FindShift(const TerminalModel& model, const CellGrid& next, const CellRect& area) {
  CellShift best;
  if (!model.known || area.columns <= 1 || area.rows <= 1) return best;
  const CellGrid& shown = model.shown;
  int bestSaving = kMinSaving;
  std::vector<int> saving(static_cast<std::size_t>(area.rows));

  // Up or down: whole lines of the terminal move inside the band.
  for (int dy : model.scrollRegion ? VerticalCandidates(shown, next, area) : std::vector<int>{}) {
    for (int r = 0; r < area.rows; ++r) {
      const int row = area.top + r;
      const int source = row - dy;
      const bool outside = source < area.top || source >= area.top + area.rows;
      saving[static_cast<std::size_t>(r)] =
          RowMisses(shown, next, row, row, 0, next.columns, 0, false) -
          RowMisses(shown, next, row, outside ? row : source, 0, next.columns, 0, outside);
    }
    Band band = BestBand(saving, area.top);
    if (band.saving <= 0) continue;
    // The rows that win must have their sources in the band too: it reaches
    // back by the shift, and rows brought in from beyond it come in blank.
    if (dy > 0)
      band.first = std::max(area.top, band.first - dy);
    else
      band.end = std::min(area.top + area.rows, band.end - dy);
    int exact = 0;
    for (int row = band.first; row < band.end; ++row) {
      const int source = row - dy;
      const bool outside = source < band.first || source >= band.end;
      exact += RowMisses(shown, next, row, row, 0, next.columns, 0, false) -
               RowMisses(shown, next, row, outside ? row : source, 0, next.columns, 0, outside);
    }
    if (exact > bestSaving && band.end - band.first > std::abs(dy)) {
      bestSaving = exact;
      best = {0, dy, band.first, band.end};
    }
  }
  // Left or right: the cells of each row of the band move inside the area's
  // columns; each row costs a few bytes of its own.
  const int c0 = area.left, c1 = area.left + area.columns;
  for (int dx : model.insertDelete ? HorizontalCandidates(shown, next, area) : std::vector<int>{}) {
    for (int r = 0; r < area.rows; ++r) {
      const int row = area.top + r;
      saving[static_cast<std::size_t>(r)] =
          RowMisses(shown, next, row, row, c0, c1, 0, false) - RowMisses(shown, next, row, row, c0, c1, dx, false) - 3;
    }
    const Band band = BestBand(saving, area.top);
    if (band.saving > bestSaving) {
      bestSaving = band.saving;
      best = {dx, 0, band.first, band.end};
    }
  }
  return best;
}

std::string ApplyShift(TerminalModel& model, const CellShift& shift, const CellRect& area) {
  std::string out;
  if (!shift.any()) return out;
  // What the terminal moves in is blank in the pen's background: make that
  // the default, as the model assumes.
  if (!(model.bg == CellColour{})) {
    out += "\x1b[49m";
    model.bg = CellColour{};
  }
  CellGrid& g = model.shown;
  if (shift.dy != 0) {
    // A scroll region of the band's rows (it puts the cursor home), then line
    // feeds at its bottom line or reverse line feeds at its top one, which
    // every terminal since the VT100 scrolls the region by; then the region
    // back to the whole screen (home again).
    out += "\x1b[" + std::to_string(shift.firstRow + 1) + ";" + std::to_string(shift.endRow) + "r";
    const int lines = std::abs(shift.dy);
    if (shift.dy < 0) {
      out += "\x1b[" + std::to_string(shift.endRow) + "H";
      out.append(static_cast<std::size_t>(lines), '\n');
    } else {
      out += "\x1b[" + std::to_string(shift.firstRow + 1) + "H";
      for (int i = 0; i < lines; ++i) out += "\x1bM";
    }
    out += "\x1b[r";
    model.cursorColumn = model.cursorRow = 0;
    const int n = std::abs(shift.dy);
    if (shift.dy < 0) {
      for (int row = shift.firstRow; row < shift.endRow; ++row) {
        for (int c = 0; c < g.columns; ++c) g.at(c, row) = row + n < shift.endRow ? g.at(c, row + n) : kBlank;
      }
    } else {
      for (int row = shift.endRow - 1; row >= shift.firstRow; --row) {
        for (int c = 0; c < g.columns; ++c) g.at(c, row) = row - n >= shift.firstRow ? g.at(c, row - n) : kBlank;
      }
    }
    return out;
  }
  // Each row of the band: characters deleted at one end of the area and
  // inserted at the other, so that what lies right of the area stays put.
  const int n = std::abs(shift.dx);
  const int c0 = area.left, c1 = area.left + area.columns;
  const bool reachesEdge = c1 >= g.columns;
  for (int row = shift.firstRow; row < shift.endRow; ++row) {
    if (shift.dx < 0) {
      Position(out, model, c0, row);
      AppendCsi(out, n, 'P');
      if (!reachesEdge) {
        Position(out, model, c1 - n, row);
        AppendCsi(out, n, '@');
      }
      for (int c = c0; c < c1; ++c) g.at(c, row) = c + n < c1 ? g.at(c + n, row) : kBlank;
    } else {
      if (!reachesEdge) {
        Position(out, model, c1 - n, row);
        AppendCsi(out, n, 'P');
      }
      Position(out, model, c0, row);
      AppendCsi(out, n, '@');
      for (int c = c1 - 1; c >= c0; --c) g.at(c, row) = c - n >= c0 ? g.at(c - n, row) : kBlank;
    }
  }
  return out;
}
