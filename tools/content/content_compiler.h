// The whole content build: reads every source of a content folder, checks it,
// and only when nothing is wrong writes the game's files into the output folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct CompileOptions {
  std::filesystem::path contentDir;  // holds palette/, images/, font.txt, maps/
  std::filesystem::path outputDir;   // the game folder
  // Skips only the checks that all 108 images and all 12 maps exist, while
  // the people drawing them are not done; every other rule still holds.
  bool partial = false;
};

struct CompileResult {
  bool ok = false;
  std::vector<std::string> messages;  // "file:line:column: what", in source order
  std::vector<std::string> notes;     // what a partial build left out
  int filesWritten = 0;
};

CompileResult CompileContent(const CompileOptions& options);
