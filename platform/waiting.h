// The chain of routines that are waiting on the keyboard, outermost first, as
// the replay tool reports it ("GameLoop", "RunBattle", "WaitKey", ...). Every
// routine that polls for keys opens a Waiting scope under its own name.
#pragma once

#include <string_view>
#include <vector>

struct Machine;

class Waiting {
 public:
  Waiting(Machine& m, std::string_view routine);
  ~Waiting();
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  Machine& machine_;
};
