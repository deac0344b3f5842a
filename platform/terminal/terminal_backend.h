// The game in a text terminal: the screen as character cells (or a pixel
// picture on an option), keys from the terminal's bytes, time from the
// monotonic clock, handed to the program at its waits (ProgramClock). Frames follow the shared pacing at most 30 times a
// second; a frame is sent only once the one before it has gone out, so on a
// slow link frames are dropped, never queued. Signals come in among the
// keys: Ctrl+C, a hang-up or a kill end the run through ProgramEnd, Ctrl+Z
// gives the terminal back until the program is continued, a resize redraws.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "platform/live_session.h"
#include "platform/present_pacing.h"
#include "platform/terminal/cell_layout.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/chafa_colours.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pixel_picture.h"
#include "platform/terminal/screen_cells.h"
#include "platform/terminal/tty.h"

// At most this many frames a second: a palette change repaints every cell.
inline constexpr int kTerminalFramesPerSecond = 30;

struct TerminalOptions {
  ColourDepth depth = ColourDepth::TrueColour;
  bool unicode = true;  // the locale can show block characters
  PixelProtocol pixels = PixelProtocol::None;
  // Writes "frame BYTES" to standard error for every frame sent.
  bool countBytes = false;
};

class TerminalBackend : public Backend {
 public:
  TerminalBackend(Tty& tty, const TerminalOptions& options);

  std::int64_t NowMicros() override;
  std::int64_t MidnightOffsetMillis() override { return midnightOffsetMillis_; }
  void PumpInput(Machine& m) override;
  void HoldTextScreen(Machine& m) override;
  void Beep() override;
  void KeyRead(Machine& m, const std::string& key) override;

  // Keeps showing the screen until a key is pressed; for the end of the
  // program, as the window does. A signal throws ProgramEnd as everywhere.
  void WaitForAnyKey(Machine& m);

  std::int64_t framesSent() const { return frames_; }

  // Told of the session, for a recording.
  SessionHooks session;

 protected:
  void OnPresent(Machine& m) override;
  void OnIdle(Machine& m) override;
  void OnWaitUntil(Machine& m, std::int64_t deadlineMicros) override;

 private:
  // Input, signals and output, without waiting; then, while the terminal is
  // too small for the game, waits here until it is large enough.
  void Service(Machine& m);
  void HandleSignals();
  void TakeInput(Machine& m);
  void WaitWhileTooSmall(Machine& m);
  // Sleeps until input, a signal, room for waiting output, or `until`.
  void WaitForEvent(std::optional<std::int64_t> until);
  std::optional<std::int64_t> ShowDuringWait(Machine& m, std::optional<std::int64_t> deadline);

  void Show(Machine& m);
  std::string CellFrame(const Machine& m);
  std::string PixelFrame(const Machine& m);
  void LostPicture();
  void UpdateSize();
  // The real monotonic time; NowMicros() is the program's clock.
  std::int64_t RealMicros() const;

  Tty& tty_;
  TerminalOptions options_;
  std::chrono::steady_clock::time_point start_;
  ProgramClock programClock_;
  std::int64_t midnightOffsetMillis_ = 0;
  PresentPacing pacing_{1'000'000 / kTerminalFramesPerSecond};

  KeyDecoder decoder_;
  std::int64_t lastInputAt_ = 0;

  TerminalSize size_;
  bool tooSmallShown_ = false;
  TerminalModel model_;
  CellGrid next_;
  ChafaColours reducer_;
  // The pixel picture on display, when the pixel protocol drew the screen.
  std::optional<std::uint64_t> pixelVersion_;
  std::int64_t frames_ = 0;
};
