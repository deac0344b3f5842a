// The recording reader: the input is a replay script, as `marrowdeep --record`
// writes them and a player may edit them, fed to the replay driver line by
// line at the idle points of a program that only reads keys. Whatever the
// script says, the driver either carries it out or stops with a script error
// or a failed expectation; the clock never runs backwards and the type-ahead
// buffer never holds more than it can. `shot` lines are left out: they write
// files wherever the script says.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "fuzz/scratch_game.h"
#include "platform/fatal.h"
#include "platform/keyboard.h"
#include "tools/replay/replay_driver.h"

namespace {

// Enough idle points for every line of a large input to act.
constexpr int kMostIdles = 20000;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "recording: %s\n", what);
  std::abort();
}

std::string WithoutShots(std::string_view text) {
  std::string kept;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line.substr(first, 4) != "shot") kept.append(line).push_back('\n');
    at = end + 1;
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScratchFolder folder;
  HeadlessBackend backend;
  auto game = std::make_unique<Game>(backend);
  game->files.currentDirectory = folder.path();
  std::istringstream script(WithoutShots(AsText(data, size)));
  std::ostringstream out;
  ReplayDriver driver(script, out);
  driver.UseBackend(backend);
  backend.onIdle = [&](Machine&) { driver.OnIdle(*game); };
  backend.onPump = [&](Machine&) { driver.OnPump(*game); };
  std::int64_t clock = 0;
  try {
    for (int idle = 0; idle < kMostIdles; ++idle) {
      // The program: it reads every key there is, then polls once in vain.
      while (!PollKey(*game).empty()) {
        if (game->keyboard.buffer.size() > KeyboardState::kCapacity) Fail("the buffer overflowed");
      }
      if (backend.NowMicros() < clock) Fail("the clock ran backwards");
      clock = backend.NowMicros();
    }
  } catch (const ScriptError&) {
  } catch (const ExpectationFailed&) {
  } catch (const ProgramEnd&) {
    // The script ran out, or a `warp` met a file the folder does not have.
  }
  return 0;
}
