// The game in a text terminal: the screen as character cells (or a pixel
// picture on an option), keys from the terminal's bytes; the clock, the
// pacing and the waits are the LiveBackend's. Frames follow the shared pacing at most 30 times a
// second; a frame is sent only once the one before it has gone out, so on a
// slow link frames are dropped, never queued. Signals come in among the
// keys: Ctrl+C, a hang-up or a kill end the run through ProgramEnd, Ctrl+Z
// gives the terminal back and stops the program where a shell can continue
// it, a resize redraws.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/live_backend.h"
#include "platform/shown_picture.h"
#include "platform/terminal/cell_layout.h"
#include "platform/terminal/cells.h"
#include "platform/terminal/colour_reduction.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/pixel_picture.h"
#include "platform/terminal/screen_cells.h"
#include "platform/terminal/tty.h"

// At most this many frames a second: a palette change repaints every cell.
inline constexpr int kTerminalFramesPerSecond = 30;

struct TerminalOptions {
  ColourDepth depth = ColourDepth::TrueColour;
  bool unicode = true;  // the locale can show block characters
  BlockSymbols symbols = BlockSymbols::Quadrants;  // of a picture shrunk to fit
  PixelProtocol pixels = PixelProtocol::None;
  // The terminal moves rows and shifts characters itself (TerminalModel).
  bool scrollRegion = true, insertDelete = true;
  // Writes "frame BYTES" to standard error for every frame sent.
  bool countBytes = false;
};

class TerminalBackend : public LiveBackend {
 public:
  TerminalBackend(Tty& tty, const TerminalOptions& options);

  void Beep() override;
  void SayToPlayer(const std::string& message) override;

  std::int64_t framesSent() const { return frames_; }

 protected:
  // Input, signals and output, without waiting; then, while the terminal is
  // too small for the game, waits here until it is large enough.
  void Service(Machine& m) override;
  // Sleeps until input, a signal, room for waiting output, or `until`.
  void WaitForEvent(std::optional<std::int64_t> until, bool settled) override;
  void Show(Machine& m) override;
  bool ReadyForFrame() const override { return !tty_.Backlogged(); }

 private:
  void HandleSignals();
  void TakeInput(Machine& m);
  void WaitWhileTooSmall(Machine& m);
  void AfterContinue();

  std::string CellFrame(const Machine& m);
  std::string PixelFrame(const Machine& m);
  void LostPicture();
  void UpdateSize();

  Tty& tty_;
  TerminalOptions options_;

  KeyDecoder decoder_;
  std::int64_t lastInputAt_ = 0;

  TerminalSize size_;
  bool tooSmallShown_ = false;
  TerminalModel model_;
  CellGrid next_;
  ColourReducer reducer_;
  // The pixel picture on display, when the pixel protocol drew the screen.
  ShownPicture pixelPicture_;
  std::int64_t frames_ = 0;
};
