// A content source as lines of characters, and the small pieces of syntax all
// source kinds share: comments, blank lines and blank-separated words.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/content/diagnostics.h"

struct SourceLine {
  int number = 0;       // 1-based line number
  std::u32string text;  // decoded from UTF-8, without the line end
};

struct SourceFile {
  std::string name;  // shown in messages, e.g. "images/terrain.txt"
  std::vector<SourceLine> lines;
};

// Splits UTF-8 text into lines (LF or CR LF). Bytes that are not UTF-8 are
// reported and the rest of that line is dropped.
SourceFile SourceFromText(std::string name, std::string_view text, Diagnostics& diagnostics);

// Reads a file; a file that cannot be read is reported.
bool ReadSourceFile(const std::filesystem::path& path, std::string name, SourceFile& out,
                    Diagnostics& diagnostics);

struct Word {
  std::string text;  // UTF-8
  int column = 0;    // 1-based column of its first character
};

// The blank-separated words of a line.
std::vector<Word> WordsOf(const std::u32string& line);

// Outside a grid, blank lines and lines whose first non-blank character is ';'
// carry nothing.
bool IsBlankOrComment(const std::u32string& line);

std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t ch);

// "'x'" for a printable character, "U+0009" style for others.
std::string QuoteCharacter(char32_t ch);

// Parses a whole decimal integer (optional minus sign); false if the word is not one
// or is far out of any range we use.
bool ParseInteger(std::string_view word, int& value);

inline SourcePlace PlaceOf(const SourceFile& file, int line, int column) {
  return SourcePlace{file.name, line, column};
}
