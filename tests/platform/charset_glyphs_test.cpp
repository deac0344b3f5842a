// Shape checks on the PC character set glyphs, run against both cell sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/charset/charset.h"

namespace {

using Rows = std::vector<std::uint8_t>;

Rows Rows8x8(std::uint8_t code) {
  auto glyph = Glyph8x8(code);
  return Rows(glyph.begin(), glyph.end());
}

Rows Rows8x14(std::uint8_t code) {
  auto glyph = Glyph8x14(code);
  return Rows(glyph.begin(), glyph.end());
}

struct GlyphSet {
  const char* name;
  std::size_t height;
  Rows (*rows)(std::uint8_t code);
};

const GlyphSet kSets[] = {
    {"8x8", 8, Rows8x8},
    {"8x14", 14, Rows8x14},
};

constexpr std::uint8_t kLeftDot = 0x80;
constexpr std::uint8_t kRightDot = 0x01;

// Which rows have the given dot set: one column of the glyph.
std::vector<bool> Column(const Rows& rows, std::uint8_t dot) {
  std::vector<bool> column;
  for (std::uint8_t row : rows) column.push_back((row & dot) != 0);
  return column;
}

bool AnyDot(const Rows& rows) {
  for (std::uint8_t row : rows) {
    if (row != 0) return true;
  }
  return false;
}

TEST(CharsetGlyphs, BlankCodesHaveNoDots) {
  for (const GlyphSet& set : kSets) {
    for (std::uint8_t code : {std::uint8_t{0x00}, std::uint8_t{0x20}, std::uint8_t{0xFF}}) {
      SCOPED_TRACE(testing::Message() << set.name << " code " << int(code));
      Rows rows = set.rows(code);
      ASSERT_EQ(rows.size(), set.height);
      EXPECT_FALSE(AnyDot(rows));
    }
  }
}

TEST(CharsetGlyphs, FullBlockIsSolid) {
  for (const GlyphSet& set : kSets) {
    SCOPED_TRACE(set.name);
    for (std::uint8_t row : set.rows(219)) EXPECT_EQ(int(row), 0xFF);
  }
}

TEST(CharsetGlyphs, HalfBlocksCoverExactlyHalf) {
  struct HalfBlock {
    std::uint8_t code;
    std::uint8_t upper_rows;  // each row in the upper half of the cell
    std::uint8_t lower_rows;  // each row in the lower half
  };
  const HalfBlock kHalves[] = {
      {220, 0x00, 0xFF},  // lower half
      {221, 0xF0, 0xF0},  // left half
      {222, 0x0F, 0x0F},  // right half
      {223, 0xFF, 0x00},  // upper half
  };
  for (const GlyphSet& set : kSets) {
    for (const HalfBlock& half : kHalves) {
      SCOPED_TRACE(testing::Message() << set.name << " code " << int(half.code));
      Rows rows = set.rows(half.code);
      for (std::size_t y = 0; y < rows.size(); ++y) {
        EXPECT_EQ(int(rows[y]), int(y < set.height / 2 ? half.upper_rows : half.lower_rows))
            << "row " << y;
      }
    }
  }
}

TEST(CharsetGlyphs, PrintableAsciiIsInkedAndDistinct) {
  for (const GlyphSet& set : kSets) {
    SCOPED_TRACE(set.name);
    for (int a = 33; a <= 126; ++a) {
      Rows rows_a = set.rows(static_cast<std::uint8_t>(a));
      EXPECT_TRUE(AnyDot(rows_a)) << "'" << char(a) << "' is blank";
      for (int b = a + 1; b <= 126; ++b) {
        EXPECT_NE(rows_a, set.rows(static_cast<std::uint8_t>(b)))
            << "'" << char(a) << "' and '" << char(b) << "' look the same";
      }
    }
  }
}

TEST(CharsetGlyphs, StraightBoxLinesReachTheEdges) {
  for (const GlyphSet& set : kSets) {
    SCOPED_TRACE(set.name);
    // A vertical line is the same dots on every row, through the middle
    // columns, so stacked cells join into one line.
    Rows vertical = set.rows(0xB3);
    EXPECT_NE(vertical.front() & 0x18, 0) << "misses the centre columns";
    for (std::uint8_t row : vertical) EXPECT_EQ(int(row), int(vertical.front()));

    // A horizontal line fills whole rows, in the middle of the cell, so cells
    // side by side join.
    Rows horizontal = set.rows(0xC4);
    EXPECT_EQ(Column(horizontal, kLeftDot), Column(horizontal, kRightDot));
    bool middle_row_set = false;
    for (std::size_t y = 0; y < horizontal.size(); ++y) {
      EXPECT_TRUE(horizontal[y] == 0x00 || horizontal[y] == 0xFF) << "row " << y;
      if (y + 2 >= set.height / 2 && y <= set.height / 2 + 1 && horizontal[y] == 0xFF) {
        middle_row_set = true;
      }
    }
    EXPECT_TRUE(middle_row_set);
  }
}

TEST(CharsetGlyphs, BoxCornersAndCrossingsMeetTheStraightLines) {
  struct Junction {
    std::uint8_t code;
    bool up, down, left, right;
    bool double_line;
  };
  const Junction kJunctions[] = {
      {0xDA, false, true, false, true, false},  // single down and right
      {0xD9, true, false, true, false, false},  // single up and left
      {0xC5, true, true, true, true, false},    // single crossing
      {0xC9, false, true, false, true, true},   // double down and right
      {0xBC, true, false, true, false, true},   // double up and left
      {0xCE, true, true, true, true, true},     // double crossing
  };
  for (const GlyphSet& set : kSets) {
    for (const Junction& j : kJunctions) {
      SCOPED_TRACE(testing::Message() << set.name << " code " << int(j.code));
      Rows vertical = set.rows(j.double_line ? 0xBA : 0xB3);
      Rows horizontal = set.rows(j.double_line ? 0xCD : 0xC4);
      Rows rows = set.rows(j.code);
      std::vector<bool> no_dots(set.height, false);
      EXPECT_EQ(int(rows.front()), j.up ? int(vertical.front()) : 0);
      EXPECT_EQ(int(rows.back()), j.down ? int(vertical.back()) : 0);
      EXPECT_EQ(Column(rows, kLeftDot), j.left ? Column(horizontal, kLeftDot) : no_dots);
      EXPECT_EQ(Column(rows, kRightDot), j.right ? Column(horizontal, kRightDot) : no_dots);
    }
  }
}

}  // namespace
