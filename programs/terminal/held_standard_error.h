// While the game has the terminal, what the program writes to standard error
// (a fatal error's report, a file it cannot open) would land in the middle
// of the picture. When standard error is that terminal, it is kept in a
// temporary file meanwhile and written out once the terminal is back.
#pragma once

#include <cstdio>

class HeldStandardError {
 public:
  HeldStandardError();
  ~HeldStandardError() { Release(); }
  HeldStandardError(const HeldStandardError&) = delete;
  HeldStandardError& operator=(const HeldStandardError&) = delete;

  // Writes out what was held, and lets standard error through again.
  void Release();

 private:
  int saved_ = -1;
  std::FILE* held_ = nullptr;
};
