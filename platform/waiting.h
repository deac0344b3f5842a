// The chain of routines that are waiting on the keyboard, outermost first, as
// the replay tool reports it ("GameLoop", "RunBattle", "WaitKey", ...). Every
// routine that polls for keys opens a Waiting scope, which takes the name of
// the routine it is opened in: renaming a routine renames it in the chain.
#pragma once

#include <string_view>
#include <vector>

struct Machine;

// The bare name of a function from its compiler-given signature:
// "void {anonymous}::InnRest(Game&)" gives "InnRest".
std::string_view RoutineName(std::string_view signature);

class Waiting {
 public:
  // The compiler names the function the scope is opened in. Its builtin, not
  // std::source_location: clang 14, which builds the fuzz targets, has no
  // std::source_location with this library.
  explicit Waiting(Machine& m, const char* function = __builtin_FUNCTION());
  ~Waiting();
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  Machine& machine_;
};
