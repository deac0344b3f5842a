#include "platform/terminal/tty.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "platform/terminal/terminal_abilities.h"

namespace {

// The signals whose default action ends the program and which are sent
// rather than raised by a fault of the program's own: each is read among the
// keys, so that the terminal is put back first.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGUSR1, SIGUSR2, SIGPIPE, SIGALRM,
                                  SIGPOLL, SIGPROF, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGSTKFLT, SIGPWR};

sigset_t EndingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  // The real-time signals end a program too unless it handles them.
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) sigaddset(&set, s);
  return set;
}

sigset_t HandledSignals() {
  sigset_t set = EndingSignals();
  for (int s : {SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&set, s);
  return set;
}

sigset_t OneSignal(int number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, number);
  return set;
}

}  // namespace

std::unique_ptr<Tty> Tty::Open(std::string& error) {
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("no terminal: ") + std::strerror(errno);
    return nullptr;
  }
  return OpenOn(fd, error);
}

std::unique_ptr<Tty> Tty::OpenOn(int fd, std::string& error) {
  // A descriptor of its own: without blocking, whatever the others do.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    error = std::string("not a terminal: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  const sigset_t set = HandledSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
  const int signalFd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signalFd < 0) {
    error = std::string("no signal descriptor: ") + std::strerror(errno);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    close(fd);
    return nullptr;
  }
  return std::unique_ptr<Tty>(new Tty(fd, signalFd, saved));
}

Tty::Tty(int fd, int signalFd, const termios& saved)
    : fd_(fd),
      signalFd_(signalFd),
      saved_(saved),
      enterBytes_(EnterScreenBytes(TerminalAbilities{})),
      leaveBytes_(LeaveScreenBytes(TerminalAbilities{})) {}

void Tty::UseScreenBytes(std::string enter, std::string leave) {
  enterBytes_ = std::move(enter);
  leaveBytes_ = std::move(leave);
}

Tty::~Tty() {
  Leave();
  close(signalFd_);
  close(fd_);
  const sigset_t set = HandledSignals();
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void Tty::Enter() {
  termios raw = saved_;
  // Keys one by one, unechoed, untranslated; Ctrl+C, Ctrl+Z and Ctrl+\ still
  // raise their signals, which arrive through the signal descriptor.
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  raw.c_lflag |= ISIG;
  raw.c_cflag |= CS8;
  // At least one byte per read, so that with the descriptor non-blocking an
  // empty read says EAGAIN and only a hung-up terminal reads as its end.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(fd_, TCSANOW, &raw);
  entered_ = true;
  Write(enterBytes_);
  Write(extraOn_);
}

void Tty::Leave() {
  if (!entered_) return;
  entered_ = false;
  // The frame under way is finished first, so that no sequence is cut in two.
  std::string rest = std::move(pending_);
  pending_.clear();
  WriteBlocking(rest);
  WriteBlocking(extraOff_);
  WriteBlocking(leaveBytes_);
  tcsetattr(fd_, TCSADRAIN, &saved_);
}

void Tty::SetExtraModes(std::string on, std::string off) {
  extraOn_ = std::move(on);
  extraOff_ = std::move(off);
}

bool Tty::Suspend() {
  Leave();
  // The stop the shell expects is SIGTSTP's own (a shell reports "Stopped",
  // not "Stopped (signal)"): raised while blocked, it is taken with its
  // default action the moment it is let through, and the program stops in
  // that call until it is continued.
  const sigset_t stop = OneSignal(SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  // The continue that woke the program is answered here, not again among
  // the keys.
  const sigset_t cont = OneSignal(SIGCONT);
  const timespec now{0, 0};
  sigtimedwait(&cont, nullptr, &now);
  // A shell's `kill %1` sends its signal, then a continue: the terminal is
  // not taken again only to be given back at once.
  sigset_t pending;
  sigpending(&pending);
  const sigset_t ending = EndingSignals();
  for (int s = 1; s <= SIGRTMAX; ++s) {
    if (sigismember(&pending, s) == 1 && sigismember(&ending, s) == 1) return false;
  }
  Enter();
  return true;
}

TerminalSize Tty::Size() const {
  winsize w{};
  if (ioctl(fd_, TIOCGWINSZ, &w) != 0) return {};
  return {w.ws_col, w.ws_row, w.ws_xpixel, w.ws_ypixel};
}

bool Tty::ReadInput(std::string& bytes) {
  bytes += unread_;
  unread_.clear();
  char buffer[4096];
  while (true) {
    const ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // End of input or an error: the terminal is gone.
    gone_ = true;
    return false;
  }
}

TerminalSignal Tty::ReadSignal(int& number) {
  signalfd_siginfo info{};
  const ssize_t n = read(signalFd_, &info, sizeof info);
  if (n != static_cast<ssize_t>(sizeof info)) return TerminalSignal::None;
  number = static_cast<int>(info.ssi_signo);
  switch (number) {
    case SIGTSTP: return TerminalSignal::Suspend;
    case SIGCONT: return TerminalSignal::Continued;
    case SIGWINCH: return TerminalSignal::Resized;
    default: return TerminalSignal::End;
  }
}

void Tty::Write(std::string_view bytes) {
  pending_.append(bytes);
  Flush();
}

bool Tty::Flush() {
  std::size_t done = 0;
  while (done < pending_.size() && !gone_) {
    const ssize_t n = write(fd_, pending_.data() + done, pending_.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    gone_ = true;
  }
  if (gone_)
    pending_.clear();
  else
    pending_.erase(0, done);
  return pending_.empty();
}

void Tty::WriteBlocking(std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size() && !gone_) {
    const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd p{fd_, POLLOUT, 0};
      // A terminal that takes nothing for seconds is as good as gone.
      if (poll(&p, 1, 5000) <= 0) gone_ = true;
      continue;
    }
    gone_ = true;
  }
}
