// The clock, the random generator and the music facility.
#include "platform/timing.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/fatal.h"
#include "platform/machine.h"

namespace {

constexpr std::int64_t kMillisPerDay = 24LL * 60 * 60 * 1000;
// The PC timer ticked 1193180 / 65536 times a second; the time of day only
// moved on each tick.
constexpr double kTickMillis = 65536.0 * 1000.0 / 1193180.0;

}  // namespace

float ClockSeconds(Machine& m) {
  const std::int64_t now = m.backend->MidnightOffsetMillis() + m.backend->NowMicros() / 1000;
  const std::int64_t ofDay = ((now % kMillisPerDay) + kMillisPerDay) % kMillisPerDay;
  const std::int64_t seconds = ofDay / 1000;
  // Hundredths as the old clock reported them: the start of the current tick
  // within this second.
  const auto tick = static_cast<std::int64_t>(static_cast<double>(ofDay % 1000) / kTickMillis);
  const auto hundredths = static_cast<std::int64_t>(static_cast<double>(tick) * kTickMillis / 10.0);
  return static_cast<float>(static_cast<double>(seconds) + static_cast<double>(hundredths) / 100.0);
}

void SeedRandom(Machine& m, double seed) {
  // The seed's two highest 16-bit words, XORed, become bits 8..23 of the
  // state; bits 0..7 are kept.
  // The builtin behind std::bit_cast, which the browser build's C++ library lacks.
  const auto bits = __builtin_bit_cast(std::uint64_t, seed);
  const auto mix = static_cast<std::uint32_t>(((bits >> 48) ^ (bits >> 32)) & 0xFFFF);
  m.random.state = (m.random.state & 0xFF) | (mix << 8);
}

float RandomUnit(Machine& m) {
  const std::uint64_t next = (static_cast<std::uint64_t>(m.random.state) * 0xFD43FD + 0xC39EC3) & 0xFFFFFF;
  m.random.state = static_cast<std::uint32_t>(next);
  return static_cast<float>(next) / 16777216.0f;
}

int RandomBelow(Machine& m, int n) {
  return static_cast<int>(std::floor(RandomUnit(m) * static_cast<float>(n)));
}

namespace {

// Reads the number after a command letter, if any.
std::optional<int> ReadArgument(std::string_view text, std::size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
  if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
  long value = 0;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    value = std::min(value * 10 + (text[at] - '0'), 100000L);
    ++at;
  }
  return static_cast<int>(value);
}

// A dotted length lasts half as long again per dot.
double ReadDots(std::string_view text, std::size_t& at) {
  double factor = 1.0, add = 0.5;
  while (at < text.size() && text[at] == '.') {
    factor += add;
    add /= 2;
    ++at;
  }
  return factor;
}

// A note or rest of 1/length of a whole note, in microseconds: the integer
// count of 1/400 s that the old timer used, so it may be a little short.
std::int64_t DurationMicros(int tempo, int length, double dots) {
  const int units = 96000 / (tempo * length);
  return static_cast<std::int64_t>(units * dots * 2500.0);
}

}  // namespace

// Music commands are frame boundaries. Old loops that drew a little and then
// issued a tempo or rest command were paced by the slow hardware; here a
// command that finds the picture changed since it was last shown presents it
// and waits for the next display frame (kFrameMicros) before going on, so a
// curtain of 150 steps takes 150 frames instead of vanishing. Rests keep their
// computed lengths and count as that frame.
void PlayMusic(Machine& m, std::string_view commands) {
  MusicState& music = m.music;
  const bool changed = m.screen.version != m.screen.frameVersion;
  if (changed) m.backend->Present(m);
  std::int64_t clock = m.backend->NowMicros();
  bool waited = false;
  auto illegal = [&] { FatalError(m, err::IllegalFunctionCall, "PlayMusic"); };
  auto rest = [&](std::int64_t micros) {
    clock += micros;
    m.backend->WaitUntil(m, clock);
    waited = true;
  };

  std::size_t at = 0;
  while (at < commands.size()) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[at++])));
    switch (c) {
      case ' ':
      case ';':
        break;
      case 'T': {
        auto n = ReadArgument(commands, at);
        if (!n || *n < 32 || *n > 255) illegal();
        music.tempo = *n;
        break;
      }
      case 'P': {
        auto n = ReadArgument(commands, at);
        if (!n || *n > 64) illegal();
        const double dots = ReadDots(commands, at);
        if (*n > 0) rest(DurationMicros(music.tempo, *n, dots));
        break;
      }
      case 'L': {
        auto n = ReadArgument(commands, at);
        if (!n || *n < 1 || *n > 64) illegal();
        music.noteLength = *n;
        break;
      }
      case 'O': {
        auto n = ReadArgument(commands, at);
        if (!n || *n > 6) illegal();
        music.octave = *n;
        break;
      }
      case '<':
        if (music.octave > 0) --music.octave;
        break;
      case '>':
        if (music.octave < 6) ++music.octave;
        break;
      case 'N': {
        auto n = ReadArgument(commands, at);
        if (!n || *n > 84) illegal();
        rest(DurationMicros(music.tempo, music.noteLength, ReadDots(commands, at)));
        break;
      }
      case 'M': {  // MF MB MN ML MS: play mode and articulation, silent here
        if (at >= commands.size()) illegal();
        const char mode = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[at++])));
        if (mode != 'F' && mode != 'B' && mode != 'N' && mode != 'L' && mode != 'S') illegal();
        break;
      }
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
        // Notes make no sound here but take their time.
        if (at < commands.size() && (commands[at] == '#' || commands[at] == '+' || commands[at] == '-')) ++at;
        auto n = ReadArgument(commands, at);
        if (n && (*n < 1 || *n > 64)) illegal();
        rest(DurationMicros(music.tempo, n ? *n : music.noteLength, ReadDots(commands, at)));
        break;
      }
      default:
        illegal();
    }
  }
  if (changed && !waited) {
    const std::int64_t now = m.backend->NowMicros();
    m.backend->WaitUntil(m, (now / kFrameMicros + 1) * kFrameMicros);
  }
}
