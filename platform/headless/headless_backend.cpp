#include "platform/headless/headless_backend.h"

#include "platform/machine.h"

HeadlessBackend::HeadlessBackend(std::int64_t startOfDayMillis) : startOfDay_(startOfDayMillis) {}

void HeadlessBackend::Present(Machine& m) {
  if (m.screen.presentedVersion == m.screen.version) return;
  m.screen.presentedVersion = m.screen.version;
  ++presents_;
}

void HeadlessBackend::Idle(Machine& m) {
  ++idles_;
  Present(m);
  if (onIdle) onIdle(m);
  now_ += kFrameMicros;
}

void HeadlessBackend::WaitUntil(Machine& m, std::int64_t deadlineMicros) {
  Present(m);
  if (deadlineMicros > now_) now_ = deadlineMicros;
}
