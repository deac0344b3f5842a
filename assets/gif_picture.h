// The title picture loader: reads a GIF87a file byte by byte and decodes its
// one image straight into the 320x200 frame buffer, with the file's colours.
#pragma once

#include <string>

struct Game;

// fileName is the caller's variable: ".gif" is appended to a name without a
// dot, and an empty name is asked for. Refused files print their message and
// end the program.
void ShowGifPicture(Game& g, std::string& fileName);
