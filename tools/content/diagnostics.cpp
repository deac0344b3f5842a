/*
 * Turns each report into finished text at once; a fault of a whole folder reads "palette:0:0: no
 * palette files".
 */
#include "tools/content/diagnostics.h"

std::string FormatPlace(const SourcePlace& at) {
  return at.file + ":" + std::to_string(at.line) + ":" + std::to_string(at.column);
}

void Diagnostics::Error(const SourcePlace& at, const std::string& what) {
  messages_.push_back(FormatPlace(at) + ": " + what);
}

void Diagnostics::Note(const SourcePlace& at, const std::string& what) {
  notes_.push_back(FormatPlace(at) + ": note: " + what);
}
