// The title picture's source language (content/title.txt): named colours
// and ramps, shapes filled with flat or dithered paints, stars, and lettering
// from fonts drawn in the same file. Compiling it draws the 320x200 picture.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "tools/title/gif_writer.h"

namespace title {

inline constexpr int kPictureWidth = 320;
inline constexpr int kPictureHeight = 200;

// A fault in the source, at a 1-based line and column.
class SourceError : public std::runtime_error {
 public:
  SourceError(int line, int column, const std::string& what)
      : std::runtime_error(what), line_(line), column_(column) {}
  int line() const { return line_; }
  int column() const { return column_; }

 private:
  int line_, column_;
};

// Draws the picture the source describes; throws SourceError on the first fault.
IndexedPicture CompileTitle(std::string_view source);

}  // namespace title
