// Ending the program. Both ways unwind to main through ProgramEnd, so a test or
// a tool can run a whole program inside one process and inspect what it left.
#pragma once

#include <string_view>

struct Machine;

// SlotLoaded: the player asked for a save slot, which replaces the game.
enum class EndReason { Normal, FatalError, WindowClosed, ScriptEnded, SlotLoaded };

struct ProgramEnd {
  int exitCode = 0;
  EndReason reason = EndReason::Normal;
  // The end came while a fatal error's report waited for its key (the window
  // was closed, the terminal went away): the run ended in that error all
  // the same.
  bool atFatalErrorReport = false;
};

// The error numbers the platform services raise.
namespace err {
inline constexpr int OutOfData = 4;
inline constexpr int IllegalFunctionCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadFileName = 64;
inline constexpr int PathFileAccessError = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

// The message of an error number ("Unprintable error" for numbers without one).
std::string_view ErrorMessage(int number);

// Reports the error on the screen (and on standard error), waits for a key and
// ends the program with the error number as exit status. `where` names the
// failing service; it becomes the stable code location of the report.
[[noreturn]] void FatalError(Machine& m, int number, std::string_view where);

// Closes all files and ends the program normally; the screen stays as it is.
[[noreturn]] void EndProgram(Machine& m);
