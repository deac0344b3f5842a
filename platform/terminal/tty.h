// The terminal the game plays in: raw input, the alternate screen, a hidden
// cursor, and everything put back as it was on every way out (Leave, also
// from the destructor). Signals that end, stop or resize the program are
// blocked and read from a signal descriptor instead, so they arrive among
// the keys and the program leaves the terminal in order. Output goes out
// without blocking: what the terminal has not taken yet waits here, and the
// backend draws no new frame until it has gone.
#pragma once

#include <termios.h>

#include <memory>
#include <string>
#include <string_view>

struct TerminalSize {
  int columns = 0, rows = 0;
  int pixelWidth = 0, pixelHeight = 0;  // 0 when the terminal does not say
  bool operator==(const TerminalSize&) const = default;
};

enum class TerminalSignal { None, End, Suspend, Continued, Resized };

class Tty {
 public:
  // Opens the process's terminal. Nothing, with `error` set, when there is none.
  static std::unique_ptr<Tty> Open(std::string& error);
  // Takes over the terminal `fd` (a pseudo-terminal in the tests).
  static std::unique_ptr<Tty> OpenOn(int fd, std::string& error);
  ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  // Raw input, alternate screen, hidden cursor, no line wrap.
  void Enter();
  // Sends what is still waiting (blocking), then the main screen, the cursor,
  // the modes and the line settings as they were. Harmless when not entered.
  void Leave();
  // Modes of the backend's own beyond the screen's (bracketed paste, a
  // keyboard protocol's flags): `on` goes out with every Enter, `off` with
  // every Leave, before the screen is given back.
  void SetExtraModes(std::string on, std::string off);
  // Gives the terminal back and stops the program (Ctrl+Z); returns once it
  // is continued, with the terminal entered again.
  void Suspend();

  TerminalSize Size() const;

  int inputFd() const { return fd_; }
  int signalFd() const { return signalFd_; }

  // Reads what the keyboard sent, without waiting; appends to `bytes`. False
  // when the terminal is gone (hang-up).
  bool ReadInput(std::string& bytes);
  // The next signal that arrived, or None.
  TerminalSignal ReadSignal(int& number);

  // Queues bytes and writes as much as the terminal takes now.
  void Write(std::string_view bytes);
  // Writes more of what waits; true when nothing waits any more.
  bool Flush();
  bool Backlogged() const { return !pending_.empty(); }
  bool gone() const { return gone_; }

 private:
  Tty(int fd, int signalFd, const termios& saved);
  void WriteBlocking(std::string_view bytes);

  int fd_;
  int signalFd_;
  termios saved_;
  bool entered_ = false;
  bool gone_ = false;  // the terminal hung up: nothing can be written
  std::string pending_;
  std::string extraOn_, extraOff_;
};
