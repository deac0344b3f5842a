// Every signal that would end the program, or stop, continue or resize it,
// is read among the keys on the terminal's signal descriptor, so that the
// terminal is always put back before the program goes.
#include <gtest/gtest.h>
#include <pty.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "platform/terminal/tty.h"

namespace {

TEST(TtySignals, EachArrivesAmongTheKeysAsWhatItMeans) {
  int master = -1, slave = -1;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  std::string error;
  std::unique_ptr<Tty> tty = Tty::OpenOn(slave, error);
  ASSERT_TRUE(tty) << error;
  struct Case {
    int signal;
    TerminalSignal meaning;
  } cases[] = {
      {SIGHUP, TerminalSignal::End},       {SIGINT, TerminalSignal::End},    {SIGQUIT, TerminalSignal::End},
      {SIGTERM, TerminalSignal::End},      {SIGUSR1, TerminalSignal::End},   {SIGUSR2, TerminalSignal::End},
      {SIGPIPE, TerminalSignal::End},      {SIGALRM, TerminalSignal::End},   {SIGVTALRM, TerminalSignal::End},
      {SIGPROF, TerminalSignal::End},      {SIGXCPU, TerminalSignal::End},   {SIGXFSZ, TerminalSignal::End},
      {SIGPOLL, TerminalSignal::End},      {SIGPWR, TerminalSignal::End},    {SIGSTKFLT, TerminalSignal::End},
      {SIGRTMIN, TerminalSignal::End},     {SIGRTMAX, TerminalSignal::End},  {SIGTSTP, TerminalSignal::Suspend},
      {SIGCONT, TerminalSignal::Continued}, {SIGWINCH, TerminalSignal::Resized},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    // Were it not blocked, most of these would end the test right here. To
    // this thread: others that earlier tests started (chafa's) block
    // nothing, while the program blocks these before it starts any.
    ASSERT_EQ(raise(c.signal), 0);
    int number = 0;
    EXPECT_EQ(tty->ReadSignal(number), c.meaning);
    EXPECT_EQ(number, c.signal);
  }
  int number = 0;
  EXPECT_EQ(tty->ReadSignal(number), TerminalSignal::None);
  tty.reset();
  close(master);
}

}  // namespace
