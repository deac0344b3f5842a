#!/usr/bin/env bash
# Whether this machine can build the browser page and run its tests: exits 0
# and prints Chromium's binary when emscripten and Chromium are both there.
# Debian's /usr/bin/chromium is a shell wrapper that adds flags of its own;
# the tests start the browser binary behind it.
set -euo pipefail
command -v emcc >/dev/null 2>&1 || { echo "no emscripten (emcc)" >&2; exit 1; }
for candidate in /usr/lib/chromium/chromium "$(command -v chromium 2>/dev/null || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then
    echo "$candidate"
    exit 0
  fi
done
echo "no chromium" >&2
exit 1
