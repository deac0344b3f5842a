// Faults found in the content sources, each tied to the file, line and column
// where a person fixing it has to look.
#pragma once

#include <string>
#include <vector>

struct SourcePlace {
  std::string file;  // as shown to the user, relative to the content folder
  int line = 0;      // 1-based; 0 when the fault concerns the whole file
  int column = 0;    // 1-based, counted in characters
};

class Diagnostics {
 public:
  void Error(const SourcePlace& at, const std::string& what);
  // Something left out on purpose, e.g. an image waiting for a ground nobody
  // has drawn yet in a partial build; not a fault.
  void Note(const SourcePlace& at, const std::string& what);
  bool HasErrors() const { return !messages_.empty(); }
  // Each message reads "file:line:column: what".
  const std::vector<std::string>& Messages() const { return messages_; }
  const std::vector<std::string>& Notes() const { return notes_; }

 private:
  std::vector<std::string> messages_;
  std::vector<std::string> notes_;
};

std::string FormatPlace(const SourcePlace& at);
