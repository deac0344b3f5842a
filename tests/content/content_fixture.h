// A small content folder for compiler tests: a palette of a few colours and a
// complete blank font, to which a test adds the sources it is about.
#pragma once

#include <string>

#include "platform/screen.h"
#include "tests/support/temp_folder.h"
#include "tools/content/content_compiler.h"

// Palette names of the fixture: black 0, ink 1, leaf 2, sky 3.
inline constexpr const char* kFixturePalette =
    "0 black 0 0 0\n"
    "1 ink 10 10 10\n"
    "2 leaf 0 40 0\n"
    "3 sky 20 30 60\n";

// Eight rows of six characters, all '.' but `dots` in the first row.
std::string GlyphRows(const std::string& firstRow = "......");

// A font.txt with every character 1..126; character `skip` left out when not 0.
std::string FontSource(int skip = 0);

// A grid of one character, a tile's size unless given another.
std::string FilledGrid(char ch, int width = kTilePixels, int height = kTilePixels);

struct ContentFolder {
  TempFolder folder;
  ContentFolder() {
    folder.Write("content/palette/base.txt", kFixturePalette);
    folder.Write("content/font.txt", FontSource());
  }
  void Write(const std::string& relative, const std::string& text) const {
    folder.Write("content/" + relative, text);
  }
  std::filesystem::path Out() const { return folder.path() / "game"; }
  CompileResult Compile(bool partial = true) const {
    return CompileContent(CompileOptions{folder.path() / "content", Out(), partial});
  }
};
