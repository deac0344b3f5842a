// The text-item and number reader: the input is a text file read to its end
// as numbers, as text items, and as both in turn, through a channel (where
// the first bad number ends the program) and through the item scanner itself.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/scratch_game.h"
#include "platform/files.h"

namespace {

// Every item of the text; each must move the scanner on and stay inside the text.
void ScanAll(std::span<const char> text, bool numeric) {
  std::size_t position = 0;
  std::string item;
  while (true) {
    const std::size_t before = position;
    const bool found = ScanItem(text, position, item, numeric);
    if (position > text.size() || (found && position == before)) {
      std::fprintf(stderr, "ScanItem went from %zu to %zu of %zu\n", before, position, text.size());
      std::abort();
    }
    if (!found) return;
    std::int16_t value = 0;
    if (numeric) ConvertNumberItem(item, value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = AsText(data, size);
  ScanAll(text, true);
  ScanAll(text, false);

  ScratchGame scratch;
  scratch.Write("data.txt", {data, size});
  for (int pattern : {0, 1, 2}) {
    scratch.Run([pattern](Game& g) {
      OpenTextFile(g, "DATA.TXT", 1);
      for (int k = 0;; ++k) {
        const bool number = pattern == 0 || (pattern == 2 && k % 2 == 0);
        if (number) {
          ReadNumber(g, 1);
        } else {
          ReadTextItem(g, 1);
        }
      }
    });
    CloseAllFiles(scratch.game());
  }
  return 0;
}
