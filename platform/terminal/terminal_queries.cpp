/*
 * Asks a terminal which pixel protocols it shows and separates its replies from keys typed
 * meanwhile. AskPixelAnswers turns off line buffering and echo, writes both questions, gathers
 * bytes until the device attributes arrive or the time runs out, then puts the line settings back.
 * After each successful read ReadPixelAnswers goes over everything gathered so far; Shows matches
 * the result against one protocol.
 */
#include "platform/terminal/terminal_queries.h"

#include <poll.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>

namespace {

// Kitty's: a one-pixel picture that is only queried (a=q), never shown,
// under an id of our own, which the answer names; then DA1's.
constexpr std::string_view kQuestions = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";

std::int64_t NowMillis() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return std::int64_t{t.tv_sec} * 1000 + t.tv_nsec / 1'000'000;
}

}  // namespace

PixelAnswers ReadPixelAnswers(std::string_view bytes, std::string& rest) {
  PixelAnswers answers;
  rest.clear();
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::string_view from = bytes.substr(i);
    if (from.starts_with("\x1b[?")) {
      // ESC [ ? attributes separated by ';' c
      const std::size_t end = from.find_first_not_of("0123456789;", 3);
      if (end == std::string_view::npos) break;  // cut off: not ours to pass on
      // With another final letter this is no DA1 answer: its ESC is copied to `rest` below and the
      // bytes after it follow one by one.
      if (from[end] == 'c') {
        answers.answered = true;
        std::string_view list = from.substr(3, end - 3);
        while (!list.empty()) {
          const std::size_t semicolon = list.find(';');
          // Whole entries are compared: "62;4;22" yields "62", then "4", which sets sixel, while
          // "64;1" does not.
          if (list.substr(0, semicolon) == "4") answers.sixel = true;
          list = semicolon == std::string_view::npos ? std::string_view{} : list.substr(semicolon + 1);
        }
        i += end + 1;
        continue;
      }
    } else if (from.starts_with("\x1b_G")) {
      // ESC _ G keys ; message ESC backslash
      const std::size_t end = from.find("\x1b\\");
      if (end == std::string_view::npos) break;
      const std::string_view body = from.substr(3, end - 3);
      // Only the exact message "OK" under id 31 counts; any other complete reply is still kept out
      // of `rest`, but leaves kitty false.
      if (body.starts_with("i=31;") && body.substr(5) == "OK") answers.kitty = true;
      i += end + 2;
      continue;
    }
    rest += bytes[i++];
  }
  return answers;
}

bool Shows(const PixelAnswers& answers, PixelProtocol protocol) {
  switch (protocol) {
    case PixelProtocol::None: return true;
    case PixelProtocol::Sixel: return answers.sixel;
    case PixelProtocol::Kitty: return answers.kitty;
  }
  return false;
}

PixelAnswers AskPixelAnswers(int fd, int timeoutMillis, std::string& typed) {
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) return {};
  termios quiet = saved;
  // The answer comes in as typed bytes: unbuffered, and not echoed onto the
  // screen.
  quiet.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  quiet.c_cc[VMIN] = 1;
  quiet.c_cc[VTIME] = 0;
  tcsetattr(fd, TCSANOW, &quiet);
  std::size_t written = 0;
  while (written < kQuestions.size()) {
    const ssize_t n = write(fd, kQuestions.data() + written, kQuestions.size() - written);
    if (n > 0) {
      written += static_cast<std::size_t>(n);
    } else {
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, timeoutMillis) <= 0) break;
    }
  }
  std::string bytes;
  typed.clear();
  PixelAnswers answers;
  const std::int64_t deadline = NowMillis() + timeoutMillis;
  while (!answers.answered) {
    const std::int64_t left = deadline - NowMillis();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buffer[512];
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n == 0) break;  // the terminal hung up
    if (n < 0) continue;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // Parsed again from the first byte, so an answer split between two reads is recognized once
    // whole; `typed` is cleared on each pass, so no key appears twice.
    answers = ReadPixelAnswers(bytes, typed);
  }
  // Both loops end by `break` or by their condition, so a timeout or a hang-up also comes through
  // here.
  tcsetattr(fd, TCSANOW, &saved);
  return answers;
}
