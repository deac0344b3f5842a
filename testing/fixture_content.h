// A small but complete data folder for the tests and benchmarks that start the
// whole program: every file the game reads, with plain recognisable contents
// instead of art.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The colour every pixel of a fixture image has: image k of the load order
// (0-based) is filled with k + 1; masks are 0 on a centred 8x8 square and 255
// around it, sprites have that square in their own colour and 0 around it.
int FixtureImageColour(int loadIndex);

// A GIF87a file of one image coded with clear codes often enough that every
// code is a plain pixel (no compression), so any picture can be written.
std::string PlainGif(int width, int height, const std::vector<std::uint8_t>& pixels,
                     const std::vector<std::uint8_t>& rgbTable, bool interlaced = false, int left = 0, int top = 0);

// A map file's text: rows, columns, then the tiles row by row.
std::string MapText(int rows, int columns, const std::vector<int>& tiles);

// Writes the data folder: font.dat, zq.pal, tiles/, maps/ (all twelve maps
// as 20x20 fields of grass with rock round the edge), and images/logo.gif.
void WriteFixtureContent(const std::filesystem::path& folder);

// The font.dat text: character c's dots are the bits of c in every row.
std::string FixtureFontText();
