// Questions put to the terminal before the game takes it, their answers
// read at once. Which pixel pictures a terminal shows is nowhere in terminfo
// and a multiplexer in between (tmux, screen) may show none of what the
// terminal behind it does, so the terminal in front is asked: by kitty's
// graphics query, then by the primary device attributes (DA1), which every
// terminal since the VT100 answers and whose attribute 4 says sixel. The
// DA1 answer coming last, it also tells that a kitty answer is not coming.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/pixel_picture.h"

struct PixelAnswers {
  bool answered = false;  // the DA1 answer came
  bool sixel = false;
  bool kitty = false;
};

// Reads the answers out of what the terminal sent; everything else (keys
// typed meanwhile, an answer cut off at the end) goes into `rest` in order.
PixelAnswers ReadPixelAnswers(std::string_view bytes, std::string& rest);

// Whether the answers say the terminal shows `protocol`.
bool Shows(const PixelAnswers& answers, PixelProtocol protocol);

// Asks the terminal on `fd` (its input raw for the moment, unechoed) and
// waits up to `timeoutMillis` for the DA1 answer; what else it read comes
// back in `typed`.
PixelAnswers AskPixelAnswers(int fd, int timeoutMillis, std::string& typed);
