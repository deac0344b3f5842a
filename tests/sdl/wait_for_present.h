// Lets an SDL backend show what it has to show however loaded the machine is:
// a fixed wait may end before a present held back by the refresh limit falls
// due when the test process is not scheduled in time.
#pragma once

#include "platform/machine.h"
#include "platform/sdl/sdl_backend.h"

// Waits in short slices until a present happened after this call (at most
// two seconds).
inline void WaitForPresent(SdlBackend& backend, Machine& m) {
  const std::int64_t before = backend.presents();
  const std::int64_t end = backend.NowMicros() + 2'000'000;
  do {
    backend.WaitUntil(m, backend.NowMicros() + 20'000);
  } while (backend.presents() == before && backend.NowMicros() < end);
}
