#include "platform/terminal/terminal_backend.h"

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/fatal.h"
#include "platform/machine.h"
#include "platform/terminal/cell_scroll.h"
#include "platform/terminal/job_control.h"

namespace {

// A paste comes marked, so that it arrives whole as text.
constexpr std::string_view kBracketedPasteOn = "\x1b[?2004h";
constexpr std::string_view kBracketedPasteOff = "\x1b[?2004l";
// Asked once the terminal is entered: the state of synchronized output
// (DECRQM of mode 2026), and the kitty keyboard protocol's flags. A terminal
// that knows neither question ignores it.
constexpr std::string_view kStartQuestions = "\x1b[?2026$p\x1b[?u";
// Asked after each frame: the status report, whose answer ESC [ 0 n cannot
// be mistaken for a key (the cursor position report's ESC [ row ; column R
// can: it is F3 with modifiers).
constexpr std::string_view kStatusQuestion = "\x1b[5n";
constexpr std::string_view kBeginSynchronized = "\x1b[?2026h";
constexpr std::string_view kEndSynchronized = "\x1b[?2026l";
// The protocol's key events alone (flag 2): everything else the terminal
// sends stays as it was, Ctrl+C and Ctrl+Z raising their signals among them.
constexpr std::string_view kPushKeyEvents = "\x1b[>2u";
constexpr std::string_view kPopKeyEvents = "\x1b[<u";

}  // namespace

TerminalBackend::TerminalBackend(Tty& tty, const TerminalOptions& options)
    : LiveBackend(1'000'000 / kTerminalFramesPerSecond), tty_(tty), options_(options), reducer_(options.depth) {
  decoder_.utf8 = options.unicode;
  model_.blockCharacters = options.unicode;
  model_.scrollRegion = options.scrollRegion;
  model_.insertDelete = options.insertDelete;
  size_ = tty_.Size();
  tty_.SetExtraModes(std::string(kBracketedPasteOn), std::string(kBracketedPasteOff));
}

// --- input and signals ---------------------------------------------------

void TerminalBackend::Service(Machine& m) {
  HandleSignals();
  if (!asked_) {
    // The status question after the others: its answer says they are all
    // answered, and whether this terminal answers at all.
    tty_.Write(std::string(kStartQuestions) + std::string(kStatusQuestion));
    Asked(answers_, RealMicros(), 0);
    asked_ = true;
  }
  CheckAnswerDeadline(answers_, RealMicros());
  TakeInput(m);
  tty_.Flush();
  WaitWhileTooSmall(m);
}

void TerminalBackend::HandleSignals() {
  int number = 0;
  while (true) {
    switch (tty_.ReadSignal(number)) {
      case TerminalSignal::None: return;
      case TerminalSignal::End:
        // Ctrl+C, Ctrl+\, a hang-up or a kill: the run ends as when a window
        // is closed, with the signal's conventional status.
        SettleAnswers();
        throw ProgramEnd{128 + number, EndReason::WindowClosed};
      case TerminalSignal::Suspend:
        // With no shell to continue it the game would stay stopped for
        // good: the kernel drops such a stop, and so does the game.
        if (!ShellCanResumeUs()) break;
        SettleAnswers();
        // A signal that ends the program came with the continue: it is the
        // next one read.
        if (!tty_.Suspend()) break;
        AfterContinue();
        break;
      case TerminalSignal::Continued:
        // Continued by someone else's hand: the terminal may have been used
        // meanwhile.
        tty_.Enter();
        AfterContinue();
        break;
      case TerminalSignal::Resized: UpdateSize(); break;
    }
  }
}

void TerminalBackend::TakeInput(Machine& m) {
  std::string bytes;
  if (!tty_.ReadInput(bytes)) throw ProgramEnd{128 + 1, EndReason::WindowClosed};  // as a hang-up
  DecodedInput input;
  const std::int64_t now = RealMicros();
  if (!bytes.empty()) {
    lastInputAt_ = now;
    DecodeKeys(decoder_, bytes, input);
  } else if (WaitsForEscapeTimeout(decoder_) && now - lastInputAt_ >= kEscapeTimeoutMicros) {
    FlushKeys(decoder_, input);
  }
  TakeAnswers(input.answers);
  // While the game cannot be seen, keys would go where the player cannot see.
  if (!LayOutCells(size_.columns, size_.rows, 0, 0).fits) return;
  const bool typingLine = !m.waiting.empty() && m.waiting.back() == kInputLineRoutine;
  // The save slots' keys are the port's own, never the game's; a repeat,
  // a release or a paste of one does nothing.
  std::vector<TerminalKey> gameKeys;
  for (TerminalKey& key : input.keys) {
    const std::optional<KeyActionKind> slot = key.pasted ? std::nullopt : SlotKeyActionOfText(key.text);
    if (!slot) {
      gameKeys.push_back(std::move(key));
    } else if (key.event == KeyEvent::Press) {
      KeyAction action{*slot, "", 0, false};
      Act(m, action);
    }
  }
  TakeTerminalKeys(m.keyboard, intake_, gameKeys, typingLine);
}

void TerminalBackend::AfterContinue() {
  // While the program was stopped the terminal may have changed its size
  // with nobody to tell the game (a resize is told only to the group in
  // front), and whatever it showed was someone else's; what it was asked
  // and told is asked and told anew.
  TerminalEntered();
  size_ = tty_.Size();
  LostPicture();
}

void TerminalBackend::TerminalEntered() {
  asked_ = false;
  answers_ = {};
  keyEventsPushed_ = false;
  intake_.keyEvents = false;
  tty_.SetExtraModes(std::string(kBracketedPasteOn), std::string(kBracketedPasteOff));
}

void TerminalBackend::TakeAnswers(const TerminalAnswers& answers) {
  for (int i = 0; i < answers.statusReports; ++i) Answered(answers_);
  if (answers.synchronizedOutput) synchronized_ = *answers.synchronizedOutput == 1 || *answers.synchronizedOutput == 2;
  if (answers.keyboardFlags && !keyEventsPushed_) {
    tty_.Write(kPushKeyEvents);
    keyEventsPushed_ = true;
    intake_.keyEvents = true;
    tty_.SetExtraModes(std::string(kBracketedPasteOn), std::string(kPopKeyEvents) + std::string(kBracketedPasteOff));
  }
}

void TerminalBackend::SettleAnswers() {
  // A terminal already given back (a stop ended by `kill %1`) is the shell's.
  if (!tty_.entered() || !asked_ || answers_.silent) return;
  // Every answer comes before the one to a last question.
  if (!answers_.awaiting) {
    tty_.Write(kStatusQuestion);
    Asked(answers_, RealMicros(), 0);
  }
  const std::int64_t giveUp = std::min(answers_.deadline, RealMicros() + kAnswerWaitMicros);
  while (answers_.awaiting && !tty_.gone()) {
    tty_.Flush();
    const std::int64_t left = giveUp - RealMicros();
    if (left <= 0) break;
    pollfd p{tty_.inputFd(), POLLIN, 0};
    poll(&p, 1, static_cast<int>((left + 999) / 1000));
    std::string bytes;
    if (!tty_.ReadInput(bytes)) break;
    DecodedInput input;
    DecodeKeys(decoder_, bytes, input);
    TakeAnswers(input.answers);
  }
}

void TerminalBackend::UpdateSize() {
  const TerminalSize size = tty_.Size();
  if (size == size_) return;
  size_ = size;
  LostPicture();
}

void TerminalBackend::LostPicture() {
  model_.known = false;
  pixelPicture_.Forget();
  tooSmallShown_ = false;
  pacing_.Invalidate();
}

void TerminalBackend::WaitWhileTooSmall(Machine& m) {
  while (!LayOutCells(size_.columns, size_.rows, 0, 0).fits) {
    if (!tooSmallShown_) {
      TerminalModel blank;
      std::string line = ClearTerminal(blank, size_.columns, size_.rows);
      line += TooSmallLine(size_.columns, size_.rows).substr(0, static_cast<std::size_t>(std::max(0, size_.columns)));
      tty_.Write(line);
      tooSmallShown_ = true;
      model_.known = false;
      pacing_.Invalidate();
    }
    WaitForEvent(std::nullopt, false);
    HandleSignals();
    TakeInput(m);
    tty_.Flush();
  }
}

void TerminalBackend::WaitForEvent(std::optional<std::int64_t> until, bool) {
  // A pending ESC is decided by its timeout, a frame's answer by its own.
  if (WaitsForEscapeTimeout(decoder_)) {
    const std::int64_t escape = lastInputAt_ + kEscapeTimeoutMicros;
    until = until ? std::min(*until, escape) : escape;
  }
  if (const std::optional<std::int64_t> answer = AnswerDeadline(answers_)) {
    until = until ? std::min(*until, *answer) : *answer;
  }
  int timeout = -1;
  if (until) {
    const std::int64_t left = *until - RealMicros();
    if (left <= 0) return;
    timeout = static_cast<int>(std::min<std::int64_t>((left + 999) / 1000, 1'000'000));
  }
  pollfd fds[2] = {{tty_.inputFd(), POLLIN, 0}, {tty_.signalFd(), POLLIN, 0}};
  if (tty_.Backlogged()) fds[0].events |= POLLOUT;
  poll(fds, 2, timeout);
}

void TerminalBackend::Beep() { tty_.Write("\a"); }

void TerminalBackend::SayToPlayer(const std::string& message) {
  // The terminal's title (OSC 2), as the window says it in its own: any
  // line written into the terminal would land in the game's picture.
  tty_.Write("\x1b]2;Marrowdeep - " + message + "\x07");
}

// --- presenting ----------------------------------------------------------

void TerminalBackend::Show(Machine& m) {
  // The last frame has not gone out yet, or the terminal has not said it has
  // drawn it: this one is dropped, and the picture stays due until then.
  if (!tty_.Flush() || !FrameAnswered(answers_)) return;
  const bool pixels = options_.pixels != PixelProtocol::None && m.screen.mode != ModeText80;
  std::string bytes = pixels ? PixelFrame(m) : CellFrame(m);
  const bool drew = !bytes.empty();
  if (drew) SendFrame(std::move(bytes));
  pacing_.Shown(RealMicros(), m.screen.pictureVersion, drew);
}

void TerminalBackend::SendFrame(std::string bytes) {
  std::string out;
  if (synchronized_) {
    out.reserve(bytes.size() + kBeginSynchronized.size() + kEndSynchronized.size() + kStatusQuestion.size());
    out += kBeginSynchronized;
    out += bytes;
    out += kEndSynchronized;
  } else {
    out = std::move(bytes);
  }
  if (AskAfterFrame(answers_)) {
    out += kStatusQuestion;
    Asked(answers_, RealMicros(), out.size());
  }
  tty_.Write(out);
  ++frames_;
  if (options_.countBytes) std::fprintf(stderr, "frame %zu\n", out.size());
}

std::string TerminalBackend::CellFrame(const Machine& m) {
  pixelPicture_.Forget();
  const bool text = m.screen.mode == ModeText80;
  const CellLayout layout =
      LayOutCells(size_.columns, size_.rows, text ? 0 : ScreenWidth(m.screen), text ? 0 : ScreenHeight(m.screen));
  next_.Resize(size_.columns, size_.rows);
  ScreenCells(m.screen, layout, CellOptions{options_.depth, options_.unicode, options_.symbols}, next_);
  if (options_.depth != ColourDepth::TrueColour) reducer_.Reduce(next_, TextInkOnGround(m.screen));
  // The view scrolls by moving the picture: the terminal may move it too.
  const CellRect picture{layout.left, layout.top, layout.columns, layout.rows};
  return EncodeChanges(model_, next_, options_.depth, text ? nullptr : &picture);
}

std::string TerminalBackend::PixelFrame(const Machine& m) {
  // Coming from text cells, or after the picture was lost: a clean screen.
  const bool fresh = pixelPicture_.empty();
  if (!pixelPicture_.Take(m.screen)) return {};
  const IndexedImage& image = pixelPicture_.image();
  const PixelLayout layout = LayOutPixels(size_.columns, size_.rows, size_.pixelWidth / std::max(1, size_.columns),
                                          size_.pixelHeight / std::max(1, size_.rows), image.width, image.height);
  std::string out;
  // The cells are not what the model knew any more; a kitty terminal also
  // forgets the pictures it holds.
  if (options_.pixels == PixelProtocol::Kitty) out += "\x1b_Ga=d,q=2\x1b\\";
  if (fresh) out += ClearTerminal(model_, size_.columns, size_.rows);
  model_.known = false;
  out += "\x1b[" + std::to_string(layout.top + 1) + ";" + std::to_string(layout.left + 1) + "H";
  out += PixelPicture(image, layout, options_.pixels);
  return out;
}
