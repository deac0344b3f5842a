// The game in a text terminal: the screen as character cells (or a pixel
// picture on an option), keys from the terminal's bytes; the clock, the
// pacing and the waits are the LiveBackend's. Frames follow the shared pacing
// at most 30 times a second; a frame is sent only once the one before it has
// gone out and the terminal has said it has drawn it (answer_pacing.h), so
// on a slow link frames are dropped, never queued. Where the terminal takes
// synchronized output, each frame is shown whole. Signals come in among the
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
#include "platform/terminal/answer_pacing.h"
#include "platform/terminal/colour_reduction.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_intake.h"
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
  bool ReadyForFrame() const override { return !tty_.Backlogged() && FrameAnswered(answers_); }

 private:
  void HandleSignals();
  void TakeInput(Machine& m);
  // The terminal was entered (again): what it was asked and told is asked
  // and told anew.
  void TerminalEntered();
  void TakeAnswers(const TerminalAnswers& answers);
  // Reads what the terminal still owes before the program leaves it (at its
  // end, or stopped), so that no answer is typed into the shell.
  void SettleAnswers();
  void SendFrame(std::string bytes);
  void WaitWhileTooSmall(Machine& m);
  void AfterContinue();

  std::string CellFrame(const Machine& m);
  std::string PixelFrame(const Machine& m);
  void LostPicture();
  void UpdateSize();

  Tty& tty_;
  TerminalOptions options_;

  KeyDecoder decoder_;
  KeyIntake intake_;
  std::int64_t lastInputAt_ = 0;

  AnswerPacing answers_;
  bool asked_ = false;         // the start-up questions went out since the terminal was entered
  bool synchronized_ = false;  // the terminal takes synchronized output
  bool keyEventsPushed_ = false;

  TerminalSize size_;
  bool tooSmallShown_ = false;
  TerminalModel model_;
  CellGrid next_;
  ColourReducer reducer_;
  // The pixel picture on display, when the pixel protocol drew the screen.
  ShownPicture pixelPicture_;
  std::int64_t frames_ = 0;
};
