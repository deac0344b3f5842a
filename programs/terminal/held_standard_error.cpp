/*
 * Swaps the standard error descriptor for a temporary file, then restores it and copies the file
 * out; held_ stays null when nothing was swapped.
 */
#include "programs/terminal/held_standard_error.h"

#include <unistd.h>

HeldStandardError::HeldStandardError() {
  if (!isatty(STDERR_FILENO)) return;
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return;
  // Text already buffered belongs to the terminal, so it leaves before the swap.
  std::fflush(stderr);
  saved_ = dup(STDERR_FILENO);
  held_ = file;
  dup2(fileno(held_), STDERR_FILENO);
}

void HeldStandardError::Release() {
  if (held_ == nullptr) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
  std::rewind(held_);
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, held_)) > 0) std::fwrite(buffer, 1, n, stderr);
  std::fflush(stderr);
  std::fclose(held_);
  held_ = nullptr;
}
