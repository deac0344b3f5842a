/*
 * Turns UTF-8 source text into numbered lines of decoded characters, and splits those lines into
 * words, characters and integers. ReadSourceFile loads the bytes and hands them to SourceFromText,
 * which cuts the lines and decodes each one; parsers then pass a line to IsBlankOrComment and
 * WordsOf. Columns count characters, not bytes, so a message points at the right place after a
 * non-ASCII character. Faults in the text go to the diagnostics and reading carries on.
 */
#include "tools/content/source_text.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

bool IsBlank(char32_t ch) { return ch == U' ' || ch == U'\t'; }

// Decodes one line; returns the column (1-based) of the first bad byte, or 0.
int DecodeUtf8(std::string_view bytes, std::u32string& out) {
  // The lead byte tells how many continuation bytes follow, and each of those adds six bits: C3 A9
  // gives 3, then 3 << 6 | 0x29 = 0xE9.
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    char32_t ch = 0;
    if (b < 0x80) {
      ch = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      ch = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      ch = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      ch = b & 0x07;
    } else {
      // A continuation byte in the lead position ends up here. The column is one past the
      // characters decoded so far, which stay in the output.
      return static_cast<int>(out.size()) + 1;
    }
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= bytes.size()) return static_cast<int>(out.size()) + 1;
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if ((c & 0xC0) != 0x80) return static_cast<int>(out.size()) + 1;
      ch = (ch << 6) | (c & 0x3F);
    }
    out.push_back(ch);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return 0;
}

}  // namespace

SourceFile SourceFromText(std::string name, std::string_view text, Diagnostics& diagnostics) {
  SourceFile file;
  file.name = std::move(name);
  int number = 0;
  std::size_t start = 0;
  // A final line end opens no further line: "a\n" gives one line, "a\n\nb" gives three, and empty
  // text gives none.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view bytes = text.substr(start, end - start);
    if (!bytes.empty() && bytes.back() == '\r') bytes.remove_suffix(1);
    SourceLine line;
    line.number = ++number;
    if (const int bad = DecodeUtf8(bytes, line.text)) {
      diagnostics.Error(PlaceOf(file, line.number, bad), "not UTF-8 text");
    }
    // A line with a bad byte is kept too, so that a line's index stays its number minus one.
    file.lines.push_back(std::move(line));
    start = end + 1;
  }
  return file;
}

// True means only that the file was opened and read; text faults show up in the diagnostics alone.
// When the file cannot be opened, the output is left as it was.
bool ReadSourceFile(const std::filesystem::path& path, std::string name, SourceFile& out,
                    Diagnostics& diagnostics) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    diagnostics.Error(SourcePlace{name, 0, 0}, "cannot read the file");
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  out = SourceFromText(std::move(name), bytes.str(), diagnostics);
  return true;
}

std::vector<Word> WordsOf(const std::u32string& line) {
  std::vector<Word> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Blanks at the end of the line bring the scan here; without this test they would add an empty
    // word.
    if (i >= line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // For "  ab cd" the words are "ab" at column 3 and "cd" at column 6. A tab counts as one
    // column.
    words.push_back(Word{ToUtf8(std::u32string_view(line).substr(start, i - start)), static_cast<int>(start) + 1});
  }
  return words;
}

// The first non-blank character decides, so a ';' after other text starts no comment. An empty
// line counts as blank.
bool IsBlankOrComment(const std::u32string& line) {
  for (char32_t ch : line) {
    if (IsBlank(ch)) continue;
    return ch == U';';
  }
  return true;
}

// The length follows from the value: U+2592 is below 0x10000 and becomes the three bytes E2 96 92.
std::string ToUtf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out.push_back(static_cast<char>(ch));
  } else if (ch < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else if (ch < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (ch >> 12)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (ch >> 18)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((ch >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
  }
  return out;
}

std::string ToUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t ch : text) out += ToUtf8(ch);
  return out;
}

std::string QuoteCharacter(char32_t ch) {
  if (ch > 32 && ch != 127) return "'" + ToUtf8(ch) + "'";
  if (ch == U' ') return "' ' (blank)";
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(ch));
  return buffer;
}

bool ParseInteger(std::string_view word, int& value) {
  // Nine characters always fit a 32-bit int, so the cap rules out overflow; it also refuses longer
  // words that are only padded with zeros.
  if (word.empty() || word.size() > 9) return false;
  const char* first = word.data();
  const char* last = word.data() + word.size();
  if (*first == '+') return false;
  auto [ptr, ec] = std::from_chars(first, last, value);
  // The whole word must be used up. For "12x" the value has already become 12 although the result
  // is false, so callers must look at the result first.
  return ec == std::errc() && ptr == last;
}
