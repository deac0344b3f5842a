// The title picture's reader: the input is images/logo.gif.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/gif_picture.h"
#include "fuzz/scratch_game.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ScratchGame scratch;
  // The file must be in place before Run, as ShowGifPicture is given only its name, in DOS form
  // with a backslash.
  scratch.Write("images/logo.gif", {data, size});
  scratch.Run([](Game& g) {
    std::string picture = "images\\logo.gif";
    ShowGifPicture(g, picture);
  });
  return 0;
}
