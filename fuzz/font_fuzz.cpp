// The font: the input is font.dat. A line of text is drawn with it at
// two scales, so that dots other than 0 and 1 reach the font's error screen.
#include <cstddef>
#include <cstdint>

#include "assets/font.h"
#include "fuzz/scratch_game.h"
#include "platform/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScratchGame scratch;
  scratch.Write("font.dat", {data, size});
  scratch.Run([](Game& g) {
    SetScreenMode(g, ModeGraphics256);
    FontLoad(g);
    DrawTextAt(g, "Hp:50/50 Gold~\x7f\x80\x81", 15, 999, 20, 1);
    DrawTextAt(g, "Az", 14, 300, 190, 3);
  });
  return 0;
}
