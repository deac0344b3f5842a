// The chain of routines that are waiting on the keyboard, outermost first, as
// the replay tool reports it ("GameLoop", "RunBattle", "WaitKey", ...). Every
// routine that polls for keys opens a Waiting scope, which takes the name of
// the routine it is opened in: renaming a routine renames it in the chain.
#pragma once

#include <string_view>
#include <vector>
#if __has_include(<source_location>)
#include <source_location>
#endif

struct Machine;

// The bare name of a function from its compiler-given signature:
// "void {anonymous}::InnRest(Game&)" gives "InnRest".
std::string_view RoutineName(std::string_view signature);

class Waiting {
 public:
#if __has_include(<source_location>)
  explicit Waiting(Machine& m, std::source_location where = std::source_location::current());
#else
  // The browser build's C++ library predates std::source_location; the
  // compiler's builtin behind it names the calling routine all the same.
  explicit Waiting(Machine& m, const char* function = __builtin_FUNCTION());
#endif
  ~Waiting();
  Waiting(const Waiting&) = delete;
  Waiting& operator=(const Waiting&) = delete;

 private:
  Machine& machine_;
};
