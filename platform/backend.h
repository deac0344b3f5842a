// The one seam between the game and the host system. The game never sees a
// window library: it calls these few operations from inside its waits, and a
// backend (an SDL2 window, or the headless one with a virtual clock) carries
// them out. A backend delivers input by calling the keyboard service
// (KeyPressed / KeyReleased in keyboard.h) on the machine it is handed.
#pragma once

#include <cstdint>
#include <string>

struct Machine;

// The display refresh of the 320x200 mode, and one frame of it.
inline constexpr int kDisplayRefreshHz = 70;
inline constexpr std::int64_t kFrameMicros = 1'000'000 / kDisplayRefreshHz;

// How long a backend with a real display holds the loading screen before
// another mode replaces it: about what the old PC took to read the game's files.
inline constexpr std::int64_t kLoadingScreenHoldMicros = 900'000;

// The beep of the PC speaker: a square wave of 800 Hz for a quarter second.
inline constexpr int kBeepToneHertz = 800;
inline constexpr int kBeepToneMillis = 250;

class Backend {
 public:
  virtual ~Backend() = default;

  // Monotonic time in microseconds; never goes backwards.
  virtual std::int64_t NowMicros() = 0;

  // Wall-clock milliseconds since local midnight at the moment NowMicros() was 0.
  // The clock service adds the elapsed monotonic time to it, so time of day and
  // waits always agree.
  virtual std::int64_t MidnightOffsetMillis() = 0;

  // Collect waiting input without blocking.
  virtual void PumpInput(Machine& m) = 0;

  // The three frame boundaries. Each records the screen's version as the one
  // at the last boundary (ScreenState::frameVersion) before the backend acts,
  // so the rule that makes a music command wait for a frame is the same for
  // every backend, whatever and whenever it actually shows.

  // Show the screen now if it changed since it was last shown.
  void Present(Machine& m);

  // The game polled the keyboard and found nothing. Show the screen if it
  // changed, then give the processor away until input arrives or the next
  // display frame is due.
  void Idle(Machine& m);

  // Block until the monotonic deadline, presenting and collecting input
  // meanwhile. Returns at once if the deadline has passed.
  void WaitUntil(Machine& m, std::int64_t deadlineMicros);

  // A text screen with something on it is about to give way to another
  // mode. The old PC showed its loading screen while it read the game's files
  // from a slow disk; a backend with a real display keeps the screen up for a
  // moment so that it can be read. The default goes on at once.
  virtual void HoldTextScreen(Machine&) {}

  // A short sound; the backend may stay silent.
  virtual void Beep() {}

  // The program took this key out of the type-ahead buffer (PollKey). A
  // backend that records the session writes it down; the default does nothing.
  virtual void KeyRead(Machine&, const std::string&) {}

 protected:
  // What each backend does at the boundaries above.
  virtual void OnPresent(Machine& m) = 0;
  virtual void OnIdle(Machine& m) = 0;
  virtual void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) = 0;
};
