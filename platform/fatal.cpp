/*
 * Turns error numbers into messages and ends the program by throwing ProgramEnd. FatalError writes
 * one report to standard error and to the screen, waits for a key, closes the channels and throws
 * with the error number. EndProgram closes the channels and throws with 0. Both leave by
 * exception, so a handler on the way to main that swallows ProgramEnd would let the program run
 * on.
 */
#include "platform/fatal.h"

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/waiting.h"

std::string_view ErrorMessage(int number) {
  switch (number) {
    case err::OutOfData: return "Out of DATA";
    case err::IllegalFunctionCall: return "Illegal function call";
    case err::Overflow: return "Overflow";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::BadFileMode: return "Bad file mode";
    case err::FileAlreadyOpen: return "File already open";
    case err::InputPastEnd: return "Input past end of file";
    case err::BadFileName: return "Bad file name";
    case err::PathFileAccessError: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return "Unprintable error";
  }
}

namespace {

constexpr std::string_view kModuleName = "MARROWDEEP";

// A stable segment:offset for a failing service, so that the same failure
// always reports the same place.
std::string CodeAddress(std::string_view where) {
  // Xor-and-multiply hash of the service name, split into its high and low 16 bits: 0x1234ABCD
  // would show as 1234:ABCD. Renaming a service string therefore changes the address it reports.
  std::uint32_t hash = 2166136261u;
  for (char c : where) hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(hash >> 16), static_cast<unsigned>(hash & 0xFFFF));
  return text;
}

}  // namespace

void FatalError(Machine& m, int number, std::string_view where) {
  Waiting waiting(m);
  const std::string report = std::string(ErrorMessage(number)) + " in module " + std::string(kModuleName) +
                             " at address " + CodeAddress(where);
  std::cerr << report << '\n';
  if (m.screen.cursorColumn != 1) NewLine(m);
  PrintLine(m, report);
  PrintText(m, "Hit any key to return to system");
  // A short pause, then only a key pressed after the report counts.
  m.backend->WaitUntil(m, m.backend->NowMicros() + 250'000);
  m.backend->PumpInput(m);
  m.keyboard.buffer.clear();
  m.keyboard.pendingSecondHalf.clear();
  try {
    while (PollKey(m).empty()) {
    }
  } catch (ProgramEnd& closed) {
    // Caught by reference and rethrown with a bare throw, so the mark travels with the original
    // exit code and reason. The file closing below is skipped on this path.
    closed.atFatalErrorReport = true;
    throw;
  }
  NewLine(m);
  CloseAllFiles(m);
  throw ProgramEnd{number, EndReason::FatalError};
}

void EndProgram(Machine& m) {
  CloseAllFiles(m);
  throw ProgramEnd{0, EndReason::Normal};
}
