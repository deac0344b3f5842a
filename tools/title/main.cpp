// marrowdeep-title: draws the title picture from its source and writes it as
// the GIF87a file the game shows at start-up, optionally with a PNG preview
// in the colours the game's 6-bit palette makes of it.
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/png_writer.h"
#include "platform/screen_image.h"
#include "tools/title/gif_writer.h"
#include "tools/title/title_options.h"
#include "tools/title/title_source.h"

namespace {

bool WritePreview(const std::string& file, const title::IndexedPicture& picture, std::string& error) {
  // What the screen shows: each 8-bit component loses its two low bits on the
  // way into the palette.
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  for (std::uint8_t p : picture.pixels) {
    const title::Rgb c = p < picture.palette.size() ? picture.palette[p] : title::Rgb{};
    for (std::uint8_t v : {c.r, c.g, c.b}) rgb.push_back(Expand6To8(static_cast<std::uint8_t>(v >> 2)));
  }
  return WriteRgbPng(file, picture.width, picture.height, rgb, error);
}

}  // namespace

int main(int argc, char** argv) {
  TitleCommandLine line;
  if (const std::optional<int> stop = ReadCommandLine(TitleCommandLineTable(), argc, argv, line)) return *stop;
  const std::string &source = line.source, &gif = line.gif, &png = line.png;

  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::cerr << "marrowdeep-title: cannot read " << source << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();

  title::IndexedPicture picture;
  try {
    picture = title::CompileTitle(text.str());
  } catch (const title::SourceError& e) {
    std::cerr << source << ":" << e.line() << ":" << e.column() << ": " << e.what() << "\n";
    return 1;
  }

  const std::vector<std::uint8_t> bytes = title::EncodeGif87a(picture);
  {
    std::ofstream out(gif, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "marrowdeep-title: cannot write " << gif << "\n";
      return 1;
    }
  }
  if (!png.empty()) {
    std::string error;
    if (!WritePreview(png, picture, error)) {
      std::cerr << "marrowdeep-title: " << error << "\n";
      return 1;
    }
  }
  return 0;
}
