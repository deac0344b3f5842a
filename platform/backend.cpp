/*
 * Wraps each backend's own hook so that frameVersion takes the screen's current version before
 * OnPresent, OnIdle or OnWaitUntil runs.
 */
#include "platform/backend.h"

#include "platform/machine.h"

namespace {

void MarkFrameBoundary(Machine& m) { m.screen.frameVersion = m.screen.version; }

}  // namespace

void Backend::Present(Machine& m) {
  MarkFrameBoundary(m);
  OnPresent(m);
}

void Backend::Idle(Machine& m) {
  MarkFrameBoundary(m);
  OnIdle(m);
}

void Backend::WaitUntil(Machine& m, std::int64_t deadlineMicros) {
  MarkFrameBoundary(m);
  OnWaitUntil(m, deadlineMicros);
}
