/*
 * Checks how the terminal front end turns a grid of coloured cells into escape sequences, and how
 * it picks its layout, colour depth and options. The encoder's bytes are played into a small
 * emulated terminal, whose grid must then look like the one that was encoded. A TerminalModel
 * carries what the encoder believes is on the screen from one call to the next, so calls on one
 * model must keep their order and their bytes must all reach the same emulated terminal. The other
 * tests compare tables of inputs with exact results, and the last one runs the built program
 * through the shell.
 */
#include "platform/terminal/cells.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <random>

#include "platform/terminal/cell_layout.h"
#include "platform/terminal/cell_scroll.h"
#include "platform/terminal/terminal_options.h"
#include "tests/support/temp_folder.h"

namespace {

// A small terminal: applies cursor positions, forward moves, colour changes
// and characters (UTF-8) to a grid, the way a real one does with the bytes
// the encoder sends.
struct MiniTerminal {
  CellGrid grid;
  // Counted from 0, while the sequences count from 1. Like the pen and the scroll region, the
  // cursor outlives a call of Feed, so one frame's bytes start where the last frame's stopped.
  int column = 0, row = 0;
  CellColour fg, bg;
  int top = 0, bottom = -1;  // the scroll region, rows [top, bottom]

  // A negative `bottom` stands for the grid's last row, so the region is the whole screen until an
  // `r` sequence sets one.
  int Bottom() const { return bottom < 0 ? grid.rows - 1 : bottom; }
  // Moves the region's lines by `n` (up when negative); new lines are blank
  // in the pen's background, as terminals erase.
  void ScrollRegion(int n) {
    // Rows are read from a copy, since a row written early in the loop may be the source of a
    // later one.
    CellGrid old = grid;
    for (int r = top; r <= Bottom(); ++r) {
      // With n = -1 row r takes row r + 1, and the bottom row, whose source lies outside the
      // region, goes blank. With n = 1 it is the top row that goes blank.
      const int from = r - n;
      for (int c = 0; c < grid.columns; ++c) {
        grid.at(c, r) = from >= top && from <= Bottom() ? old.at(c, from) : Cell{U' ', {}, bg};
      }
    }
  }

  // No test draws a '#', so a cell that the encoder neither clears nor writes stays visible as a
  // difference.
  MiniTerminal(int columns, int rows) { grid.Resize(columns, rows, Cell{U'#', {}, {}}); }

  // Each pass of the loop takes one line feed, one escape sequence or one UTF-8 character. Nothing
  // half read is kept between calls, so a sequence must be whole within `bytes`. A failed ASSERT
  // leaves only this method: the test is marked as failed but its caller runs on.
  void Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
      if (bytes[i] == '\n') {  // a line feed: down, or the region up at its bottom
        if (row == Bottom())
          ScrollRegion(-1);
        else
          ++row;
        column = 0;  // as the terminal's line discipline adds a return
        ++i;
        continue;
      }
      // This two-byte sequence has no '[', so it must be dealt with before the branch below, which
      // insists on one.
      if (bytes[i] == '\x1b' && bytes[i + 1] == 'M') {  // reverse line feed
        if (row == top)
          ScrollRegion(1);
        else
          --row;
        i += 2;
        continue;
      }
      if (bytes[i] == '\x1b') {
        ASSERT_EQ(bytes[i + 1], '[');
        std::size_t j = i + 2;
        std::vector<int> p;
        // -1 means that no digit has been read, which tells an omitted number from a written 0.
        // For "2;5H" the ';' pushes 2 and resets v, and the 5 is pushed after the loop, giving p =
        // {2, 5}: row 1, column 4.
        int v = -1;
        while (bytes[j] == ';' || (bytes[j] >= '0' && bytes[j] <= '9')) {
          if (bytes[j] == ';')
            p.push_back(v < 0 ? 0 : v), v = -1;
          else
            v = (v < 0 ? 0 : v) * 10 + (bytes[j] - '0');
          ++j;
        }
        if (v >= 0) p.push_back(v);
        const char final = bytes[j];
        if (final == 'H') {
          row = p.empty() ? 0 : p[0] - 1;
          column = p.size() < 2 ? 0 : p[1] - 1;
        } else if (final == 'C') {
          column += p.empty() ? 1 : p[0];
        } else if (final == 'r') {
          // Without numbers the region is the whole screen again. Setting a region also sends the
          // cursor home, so the encoder has to position it anew before it writes.
          top = p.empty() ? 0 : p[0] - 1;
          bottom = p.size() < 2 ? -1 : p[1] - 1;
          row = column = 0;
        } else if (final == 'P' || final == '@') {
          // `P` deletes n cells at the cursor and pulls the rest of the line left; `@` inserts n
          // blanks and pushes the rest right. With `@`, n = 5 and the cursor at column 2, columns
          // 2 to 6 go blank and column 7 takes the old column 2. Both reach the line's right edge,
          // so cells beyond a scrolled area move too.
          const int n = p.empty() ? 1 : p[0];
          std::vector<Cell> line(grid.cells.begin() + row * grid.columns,
                                 grid.cells.begin() + (row + 1) * grid.columns);
          for (int c = column; c < grid.columns; ++c) {
            const int from = final == 'P' ? c + n : c - n;
            const bool inside = final == 'P' ? from < grid.columns : from >= column;
            grid.at(c, row) = inside ? line[static_cast<std::size_t>(from)] : Cell{U' ', {}, bg};
          }
        } else if (final == 'J') {
          // The cursor stays where it is, which is why the encoder's clear is followed by a
          // separate move home.
          for (Cell& c : grid.cells) c = Cell{};
        } else if (final == 'm') {
          // One sequence may set several attributes, so k steps over the numbers an extended
          // colour uses: in 38;2;255;0;0;48;... it goes from 0 to 4, and the loop's own step lands
          // on the 48. The bright ranges map to indices 8 to 15: 94 - 82 = 12, and 104 - 92 = 12.
          for (std::size_t k = 0; k < p.size(); ++k) {
            if (p[k] == 0)
              fg = bg = CellColour{};
            else if (p[k] == 38 || p[k] == 48) {
              CellColour& target = p[k] == 38 ? fg : bg;
              if (p[k + 1] == 2)
                target = RgbColour(static_cast<std::uint32_t>(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4])), k += 4;
              else
                target = IndexedColour(p[k + 2]), k += 2;
            } else if (p[k] >= 30 && p[k] <= 37)
              fg = IndexedColour(p[k] - 30);
            else if (p[k] >= 90 && p[k] <= 97)
              fg = IndexedColour(p[k] - 82);
            else if (p[k] >= 40 && p[k] <= 47)
              bg = IndexedColour(p[k] - 40);
            else if (p[k] >= 100 && p[k] <= 107)
              bg = IndexedColour(p[k] - 92);
            else if (p[k] == 39)
              fg = {};
            else if (p[k] == 49)
              bg = {};
          }
        } else {
          // Fails the test rather than skipping the sequence, so the encoder cannot come to rely
          // on something this terminal does not act out.
          ADD_FAILURE() << "unexpected sequence ending in " << final;
        }
        i = j + 1;
        continue;
      }
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      // The lead byte gives the length, and each following byte adds six bits. E2 96 80 is three
      // bytes: 2, then 2 << 6 | 0x16 = 0x96, then 0x96 << 6 | 0 = 0x2580, the upper half block.
      std::size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      char32_t ch = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
      for (std::size_t k = 1; k < n; ++k) ch = ch << 6 | (bytes[i + k] & 0x3F);
      i += n;
      // Forward moves are not clamped, so one that goes too far is caught here, at the next
      // character.
      ASSERT_LT(column, grid.columns) << "written past the right edge";
      grid.at(column, row) = Cell{ch, fg, bg};
      if (column < grid.columns - 1) ++column;  // no wrap: the last column is overwritten
    }
  }
};

bool LooksAlike(const CellGrid& a, const CellGrid& b) {
  // Sizes come first, since index i means the same place in both grids only when their shapes
  // agree: 2x6 and 3x4 hold equally many cells.
  if (a.columns != b.columns || a.rows != b.rows) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    if (!a.cells[i].SameLook(b.cells[i])) return false;
  }
  return true;
}

TEST(EncodeChanges, RandomGridsComeOutOnTheTerminalAsTheyAre) {
  // A fixed seed makes a failing frame come back on every run.
  std::mt19937 random(7);
  for (ColourDepth depth : {ColourDepth::TrueColour, ColourDepth::Colours256, ColourDepth::Colours16}) {
    const int columns = 23, rows = 7;
    MiniTerminal terminal(columns, rows);
    TerminalModel model;
    CellGrid next;
    next.Resize(columns, rows);
    for (int frame = 0; frame < 40; ++frame) {
      // A few colours and characters, so that runs, gaps and repeats occur.
      const int changes = frame == 0 ? columns * rows : static_cast<int>(random() % 30);
      // The picks may hit a cell twice, so even the first frame's 161 leave some cells as Resize
      // made them; later frames change 0 to 29.
      for (int k = 0; k < changes; ++k) {
        Cell& c = next.cells[random() % next.cells.size()];
        const char32_t chars[] = {U' ', kUpperHalfBlock, U'a', 0x2588};
        c.ch = chars[random() % 4];
        auto colour = [&] {
          // Indexed colours come out as 0, 7 or 14, all within the sixteen, so the shallowest
          // depth can show them exactly; 14 also takes the bright codes.
          const int pick = static_cast<int>(random() % 3);
          if (depth == ColourDepth::TrueColour) return RgbColour(pick * 0x404040u);
          return IndexedColour(pick * 7);
        };
        c.fg = colour();
        c.bg = colour();
      }
      terminal.Feed(EncodeChanges(model, next, depth));
      // Stops at the first wrong frame, because terminal and model carry over and later frames
      // would only repeat the damage.
      ASSERT_TRUE(LooksAlike(terminal.grid, next)) << "frame " << frame;
    }
  }
}

// A scene of many colours in a picture area with a margin round it, then the
// area scrolled by `dx` or `dy` with new cells come in and a few changed.
TEST(EncodeChanges, AScrolledAreaIsMovedByTheTerminal) {
  struct Case {
    int dx, dy;
  } cases[] = {{0, -3}, {0, 4}, {-5, 0}, {6, 0}};
  const CellRect area{2, 1, 30, 12};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.dx) + "," + std::to_string(k.dy));
    // Seeded anew in each case, so all four scroll the same starting scene.
    std::mt19937 random(11);
    auto colour = [&] { return RgbColour(static_cast<std::uint32_t>(random() % 7) * 0x203040u); };
    CellGrid before;
    before.Resize(36, 15);
    for (int r = area.top; r < area.top + area.rows; ++r) {
      for (int c = area.left; c < area.left + area.columns; ++c)
        before.at(c, r) = Cell{kUpperHalfBlock, colour(), colour()};
    }
    CellGrid after = before;
    for (int r = area.top; r < area.top + area.rows; ++r) {
      for (int c = area.left; c < area.left + area.columns; ++c) {
        // Looks back to where the cell came from. With dx = -5, column c takes column c + 5, and
        // the area's last five columns, whose source lies outside it, get new colours.
        const int fromC = c - k.dx, fromR = r - k.dy;
        const bool inside =
            fromC >= area.left && fromC < area.left + area.columns && fromR >= area.top && fromR < area.top + area.rows;
        after.at(c, r) = inside ? before.at(fromC, fromR) : Cell{kUpperHalfBlock, colour(), colour()};
      }
    }
    after.at(area.left + 15, area.top + 6) = Cell{U'x', RgbColour(0xFFFFFF), RgbColour(0)};  // the hero

    MiniTerminal terminal(36, 15);
    TerminalModel model;
    terminal.Feed(EncodeChanges(model, before, ColourDepth::TrueColour, &area));
    // Copied after the first frame and before the scrolled one, so that each variant starts from
    // the same screen; encoding advances the model it is given.
    TerminalModel plain = model;
    // A terminal that lacks this way of moving gets the cells sent instead.
    TerminalModel lacking = model, unmoved = model;
    (k.dy != 0 ? lacking.scrollRegion : lacking.insertDelete) = false;
    // Without the area argument no move is tried, so equal bytes show that the lacking terminal
    // got plain cells.
    EXPECT_EQ(EncodeChanges(lacking, after, ColourDepth::TrueColour, &area),
              EncodeChanges(unmoved, after, ColourDepth::TrueColour));
    const std::string moved = EncodeChanges(model, after, ColourDepth::TrueColour, &area);
    terminal.Feed(moved);
    EXPECT_TRUE(LooksAlike(terminal.grid, after));
    // The model must agree as well as the terminal, or the next frame would be encoded against a
    // wrong screen.
    EXPECT_TRUE(LooksAlike(model.shown, after));
    // Moving costs far less than sending every cell that changed.
    EXPECT_LT(moved.size() * 2, EncodeChanges(plain, after, ColourDepth::TrueColour).size());
  }
}

TEST(EncodeChanges, SendsOnlyWhatChangedWithColoursOnlyWhereTheyChange) {
  TerminalModel model;
  CellGrid grid;
  grid.Resize(10, 3, Cell{U' ', {}, RgbColour(0)});
  // Only brings the model up to date; the bytes don't matter here.
  EncodeChanges(model, grid, ColourDepth::TrueColour);
  EXPECT_EQ(EncodeChanges(model, grid, ColourDepth::TrueColour), "");

  grid.at(4, 1) = Cell{kUpperHalfBlock, RgbColour(0xFF0000), RgbColour(0)};
  grid.at(5, 1) = Cell{kUpperHalfBlock, RgbColour(0xFF0000), RgbColour(0)};
  // Column 4, row 1 becomes 2;5 counted from 1. The black background is already the pen's, so only
  // the foreground is sent, and the second cell needs neither move nor colour.
  EXPECT_EQ(EncodeChanges(model, grid, ColourDepth::TrueColour), "\x1b[2;5H\x1b[38;2;255;0;0m\xe2\x96\x80\xe2\x96\x80");
  // A blank one cell further on rewrites the unchanged blank between
  // (cheaper than a move) and needs only its background.
  grid.at(7, 1) = Cell{U' ', RgbColour(0xFF0000), RgbColour(0x0000FF)};
  EXPECT_EQ(EncodeChanges(model, grid, ColourDepth::TrueColour), " \x1b[48;2;0;0;255m ");
  // Further away: a move forward.
  grid.at(1, 2) = Cell{U'x', RgbColour(0x00FF00), RgbColour(0)};
  grid.at(9, 2) = Cell{U'y', RgbColour(0x00FF00), RgbColour(0)};
  // After the x the cursor stands at column 2, so reaching column 9 takes a move of 7. The pen's
  // background was still blue, hence the black sent with the green.
  EXPECT_EQ(EncodeChanges(model, grid, ColourDepth::TrueColour), "\x1b[3;2H\x1b[38;2;0;255;0;48;2;0;0;0mx\x1b[7Cy");
  // After the last column the cursor's place is not trusted.
  grid.at(0, 0) = Cell{U'z', RgbColour(0x00FF00), RgbColour(0)};
  EXPECT_EQ(EncodeChanges(model, grid, ColourDepth::TrueColour), "\x1b[1;1Hz");
}

TEST(EncodeChanges, AModelOfAnotherSizeOrNoneClearsFirst) {
  TerminalModel model;
  CellGrid grid;
  grid.Resize(2, 1, Cell{U'a', RgbColour(1), RgbColour(2)});
  EXPECT_TRUE(EncodeChanges(model, grid, ColourDepth::TrueColour).starts_with("\x1b[0m\x1b[2J\x1b[H"));
  grid.Resize(3, 1, Cell{U'a', RgbColour(1), RgbColour(2)});
  EXPECT_TRUE(EncodeChanges(model, grid, ColourDepth::TrueColour).starts_with("\x1b[0m\x1b[2J"));
  // The grid is the one just sent and would otherwise encode to nothing, so the clear can only
  // come from this flag.
  model.known = false;
  EXPECT_TRUE(EncodeChanges(model, grid, ColourDepth::TrueColour).starts_with("\x1b[0m\x1b[2J"));
}

TEST(ColourParameters, ByDepth) {
  struct Case {
    CellColour colour;
    bool foreground;
    ColourDepth depth;
    const char* parameters;
  } cases[] = {
      {RgbColour(0x0A0B0C), true, ColourDepth::TrueColour, "38;2;10;11;12"},
      {RgbColour(0x0A0B0C), false, ColourDepth::TrueColour, "48;2;10;11;12"},
      {IndexedColour(3), true, ColourDepth::Colours16, "33"},
      {IndexedColour(12), true, ColourDepth::Colours16, "94"},
      {IndexedColour(12), false, ColourDepth::Colours16, "104"},
      {IndexedColour(12), false, ColourDepth::Colours256, "48;5;12"},
      {IndexedColour(200), true, ColourDepth::Colours256, "38;5;200"},
      {CellColour{}, true, ColourDepth::Colours256, "39"},
      {CellColour{}, false, ColourDepth::TrueColour, "49"},
  };
  for (const Case& c : cases) EXPECT_EQ(ColourParameters(c.colour, c.foreground, c.depth), c.parameters);
}

TEST(LayOutCells, LargestWholeScaleThatFitsCentred) {
  struct Case {
    int columns, rows, width, height;
    // In order: fits, left, top, columns, rows, shrink, grow and, where given, the picture rows
    // shown. A cell row covers two pixel rows: 320x200 on 170x55 at shrink 2 takes 160x50 cells,
    // with margins (170 - 160) / 2 = 5 and (55 - 50) / 2 = 2. Sizes round up: 640 / 7 gives 92
    // columns. With 24 rows at shrink 4, 24 * 2 * 4 = 192 pixel rows are shown.
    CellLayout layout;
  } cases[] = {
      {320, 100, 320, 200, {true, 0, 0, 320, 100, 1, 1}},  {330, 104, 320, 200, {true, 5, 2, 320, 100, 1, 1}},
      {640, 200, 320, 200, {true, 0, 0, 640, 200, 1, 2}},  {170, 55, 320, 200, {true, 5, 2, 160, 50, 2, 1}},
      {319, 100, 320, 200, {true, 79, 25, 160, 50, 2, 1}}, {80, 25, 320, 200, {true, 0, 0, 80, 25, 4, 1}},
      {100, 40, 640, 350, {true, 4, 7, 92, 25, 7, 1}},     {640, 175, 640, 350, {true, 0, 0, 640, 175, 1, 1}},
      {100, 30, 0, 0, {true, 10, 2, 80, 25, 1, 1}},        {79, 25, 320, 200, {false, 0, 0, 0, 0, 1, 1}},
      {80, 23, 0, 0, {false, 0, 0, 0, 0, 1, 1}},           {80, 24, 0, 0, {true, 0, 0, 80, 24, 1, 1}},
      // The last eight pixel rows cut off rather than a fifth of the width.
      {80, 24, 320, 200, {true, 0, 0, 80, 24, 4, 1, 192}}, {320, 99, 320, 200, {true, 0, 0, 320, 99, 1, 1, 198}},
      // More than eight rows short: the next shrink.
      {80, 23, 320, 200, {false, 0, 0, 0, 0, 1, 1}},       {90, 23, 640, 350, {false, 0, 0, 0, 0, 1, 1}},
      {100, 24, 640, 350, {true, 10, 1, 80, 22, 8, 1, 350}},
  };
  for (const Case& c : cases) {
    const CellLayout got = LayOutCells(c.columns, c.rows, c.width, c.height);
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows) + " for " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    EXPECT_EQ(got.fits, c.layout.fits);
    EXPECT_EQ(got.left, c.layout.left);
    EXPECT_EQ(got.top, c.layout.top);
    EXPECT_EQ(got.columns, c.layout.columns);
    EXPECT_EQ(got.rows, c.layout.rows);
    EXPECT_EQ(got.shrink, c.layout.shrink);
    EXPECT_EQ(got.grow, c.layout.grow);
    // A picture's rows shown: all, unless the case says fewer.
    if (c.layout.fits && c.height > 0) {
      EXPECT_EQ(got.pictureHeight, c.layout.pictureHeight > 0 ? c.layout.pictureHeight : c.height);
    }
  }
  EXPECT_EQ(TooSmallLine(60, 20), "Marrowdeep needs a terminal of 80x24; this one is 60x20.");
}

TEST(TerminalOptions, ColourDepthFromColortermElseTerminfo) {
  EXPECT_EQ(ChooseColourDepth("truecolor", 8), ColourDepth::TrueColour);
  EXPECT_EQ(ChooseColourDepth("24bit", -1), ColourDepth::TrueColour);
  // A value it doesn't recognise leaves the choice to the terminfo count.
  EXPECT_EQ(ChooseColourDepth("yes", 256), ColourDepth::Colours256);
  // A -direct entry's count, or its RGB flag.
  EXPECT_EQ(ChooseColourDepth(std::nullopt, 16777216), ColourDepth::TrueColour);
  EXPECT_EQ(ChooseColourDepth(std::nullopt, 256, true), ColourDepth::TrueColour);
  // One short of 2^24 falls to the next depth down, as 88, short of 256, does below.
  EXPECT_EQ(ChooseColourDepth(std::nullopt, 16777215), ColourDepth::Colours256);
  EXPECT_EQ(ChooseColourDepth(std::nullopt, 88), ColourDepth::Colours16);
  EXPECT_EQ(ChooseColourDepth(std::nullopt, -1), ColourDepth::Colours16);
}

// The terminal's command line as main reads it; nothing when it is wrong.
std::optional<TerminalCommandLine> ParseTerminal(const std::vector<std::string>& args,
                                                            std::string& error) {
  TerminalCommandLine line;
  const CommandLineOutcome outcome = ParseCommandLine(TerminalCommandLineTable(), args, line);
  // Filled whatever the answer is, so a caller can look at the message after a refusal.
  error = outcome.text;
  if (outcome.answer != CommandLineAnswer::Run) return std::nullopt;
  return line;
}

TEST(TerminalOptions, CommandLine) {
  std::string error;
  auto line = ParseTerminal({"--pixels", "sixel", "--colours=256", "--count-bytes"}, error);
  // Has to stop the test here, since the lines below dereference `line`.
  ASSERT_TRUE(line);
  EXPECT_EQ(line->pixels, PixelProtocol::Sixel);
  EXPECT_EQ(line->colours, ColourDepth::Colours256);
  EXPECT_TRUE(line->countBytes);
  EXPECT_FALSE(line->recordFile);
  EXPECT_FALSE(line->dataFolder);
  // Not given on this command line, so this is the default.
  EXPECT_EQ(line->symbols, BlockSymbols::Quadrants);
  EXPECT_EQ(ParseTerminal({"--symbols", "sextants"}, error)->symbols, BlockSymbols::Sextants);
  EXPECT_EQ(ParseTerminal({"--symbols=halves"}, error)->symbols, BlockSymbols::Halves);
  line = ParseTerminal({"--pixels=kitty", "--record", "play.txt", "--colors", "24bit", "--data=/opt/md"},
                                  error);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->pixels, PixelProtocol::Kitty);
  EXPECT_EQ(line->colours, ColourDepth::TrueColour);
  EXPECT_EQ(line->recordFile, std::filesystem::path("play.txt"));
  EXPECT_EQ(line->dataFolder, std::filesystem::path("/opt/md"));
  // Covers values outside an option's choices, missing and empty values, an unknown option, and a
  // value given to a switch that takes none.
  for (const std::vector<std::string>& wrong : std::vector<std::vector<std::string>>{
           {"--pixels", "iterm"}, {"--colours", "8"}, {"--pixels"}, {"--fast"}, {"--count-bytes=1"}, {"--record"},
           {"--record="}, {"--data"}, {"--symbols", "octants"}, {"--symbols"}}) {
    error.clear();
    EXPECT_FALSE(ParseTerminal(wrong, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(TerminalProgram, RefusesATakenRecordingNameBeforeTakingTheTerminal) {
  TempFolder folder;
  const std::filesystem::path kept = folder.Write("kept.script", "a session of mine\n");
  // Kept in a file of its own, so the message can be compared whole.
  const std::filesystem::path errors = folder.path() / "stderr.txt";
  // With no controlling terminal, a program that went on would stop with
  // "no terminal" and status 1.
  const std::string command = "setsid -w " + std::string(MARROWDEEP_TERM) + " --record '" + kept.string() +
                              "' </dev/null >/dev/null 2>'" + errors.string() + "'";
  const int raw = std::system(command.c_str());
  // An exit status can be read from `raw` only if the shell exited normally.
  ASSERT_TRUE(WIFEXITED(raw));
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  EXPECT_EQ(ReadWholeFile(errors), "marrowdeep-term: --record: " + kept.string() + " already exists; name a new file\n");
  // The refusal must come before the file is opened for writing, which could have emptied it.
  EXPECT_EQ(ReadWholeFile(kept), "a session of mine\n");
}

}  // namespace
