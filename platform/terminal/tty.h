// The terminal the game plays in: raw input, the screen modes the terminal
// has (alternate screen, hidden cursor, no line wrap), and everything put
// back as it was on every way out (Leave, also from the destructor). Every
// signal that would end the program without a word (a kill, a hang-up,
// Ctrl+C, a user signal, an alarm, a limit reached), and those that stop,
// continue or resize it, is blocked and read from a signal descriptor
// instead, so they arrive among the keys and the program leaves the terminal
// in order. The faults (a bad address, an abort) are left to kill it at
// once, as a sanitizer's report needs. Output goes out without blocking: what
// the terminal has not taken yet waits here, and the backend draws no new
// frame until it has gone.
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

  // The bytes Enter and Leave send for the screen's modes (alternate screen,
  // cursor hidden, no wrap at the right edge; and back); by default an
  // xterm's (terminal_abilities.h makes them from terminfo).
  void UseScreenBytes(std::string enter, std::string leave);

  // Raw input and the screen's modes; again after the terminal was used by
  // someone else (a continue).
  void Enter();
  // Sends what is still waiting (blocking), then the main screen, the cursor,
  // the modes and the line settings as they were. Harmless when not entered.
  void Leave();
  // Modes of the backend's own beyond the screen's (bracketed paste, a
  // keyboard protocol's flags): `on` goes out with every Enter, `off` with
  // every Leave, before the screen is given back.
  void SetExtraModes(std::string on, std::string off);
  bool entered() const { return entered_; }
  // Gives the terminal back and stops the program by the stop signal's own
  // action, as a shell expects of Ctrl+Z; returns once it is continued. The
  // terminal is taken again then, unless a signal that ends the program came
  // with the continue (a shell's `kill %1`): false then, the terminal left
  // given back.
  bool Suspend();

  TerminalSize Size() const;

  int inputFd() const { return fd_; }
  int signalFd() const { return signalFd_; }

  // Reads what the keyboard sent, without waiting; appends to `bytes`. False
  // when the terminal is gone (hang-up).
  bool ReadInput(std::string& bytes);
  // Bytes read before the game took the terminal (keys typed while a
  // question to the terminal waited for its answer): ReadInput gives them
  // first.
  void PutBack(std::string_view bytes) { unread_.append(bytes); }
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
  std::string unread_;
  std::string enterBytes_, leaveBytes_;
  std::string extraOn_, extraOff_;
};
