// The old PC as the game sees it: every platform service's state in one
// object, plus the backend that shows it and feeds it input and time.
#pragma once

#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "platform/timing.h"

struct Machine {
  explicit Machine(Backend& b) : backend(&b) { screen.palette = DefaultVgaPalette(); }

  Backend* backend;
  ScreenState screen;
  KeyboardState keyboard;
  RandomState random;
  MusicState music;
  FileSystemState files;
  NumberTable table;
  // Routines waiting on the keyboard, outermost first (see waiting.h).
  std::vector<std::string_view> waiting;
};
