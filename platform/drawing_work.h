// What the drawing calls wrote, for the whole-demo benchmark, which holds a
// whole run against the bare copies and fills it needed. The calls count only
// in the benchmark's own build of them (benchmarks/CMakeLists.txt builds the
// files that count with MARROWDEEP_COUNT_DRAWING_WORK; a file that starts
// counting joins that list): in the game every count is compiled away and the
// screen's counts stay zero.
#pragma once

#include <cstdint>

struct DrawingWork {
  std::uint64_t tiles = 0;                    // images of a tile's size
  std::uint64_t textRows = 0;                 // 8-pixel rows of text cells
  std::uint64_t copyRows = 0, copyBytes = 0;  // rows of other images
  std::uint64_t fillRuns = 0, fillBytes = 0;  // rows of boxes, fills and whole screens
  std::uint64_t points = 0;                   // single pixels: lines, circles, text dots
};

// Whether this build of the drawing calls counts; every count is written
// `if constexpr (kCountDrawingWork)`, so that none is left in the game at any
// optimisation. Not inline: each file has its own, so the counting copies and
// the game's may differ in it.
#ifdef MARROWDEEP_COUNT_DRAWING_WORK
constexpr bool kCountDrawingWork = true;
#else
constexpr bool kCountDrawingWork = false;
#endif
