// The title compiler: the input is a title source. A picture it draws is
// encoded as the GIF87a file the game shows, and the game's own reader must
// put exactly the picture's pixels on the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "assets/gif_picture.h"
#include "fuzz/scratch_game.h"
#include "platform/screen.h"
#include "tools/title/title_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  title::IndexedPicture picture;
  try {
    picture = title::CompileTitle(AsText(data, size));
  } catch (const title::SourceError&) {
    return 0;
  }
  const std::vector<std::uint8_t> gif = title::EncodeGif87a(picture);
  ScratchGame scratch;
  scratch.Write("logo.gif", gif);
  bool shown = false;
  scratch.Run([&](Game& g) {
    std::string name = "logo.gif";
    ShowGifPicture(g, name);
    shown = true;
  });
  if (!shown || !std::ranges::equal(FrameBuffer(scratch.game()), picture.pixels)) {
    std::fputs("the game does not show the title picture the compiler drew\n", stderr);
    std::abort();
  }
  return 0;
}
