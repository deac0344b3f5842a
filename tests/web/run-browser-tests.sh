#!/usr/bin/env bash
# The ctest entry of the browser tests. Exits 77, which ctest reports as
# skipped, where emscripten or Chromium are missing: the page cannot be built
# or played there. Everything else that is missing is a failure.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

if ! chromium="$("$here/../../scripts/browser-tools.sh")"; then
  echo "Skipped: the browser tests need emscripten and Chromium (scripts/install-deps.sh browser-test)"
  exit 77
fi
if [ ! -d "$here/node_modules/puppeteer-core" ]; then
  echo "The browser tests' npm packages are missing: scripts/install-deps.sh browser-test installs them" >&2
  exit 1
fi
if [ ! -f "${MARROWDEEP_SITE:?}/index.html" ]; then
  echo "No page in $MARROWDEEP_SITE: make test builds it" >&2
  exit 1
fi
export MARROWDEEP_CHROMIUM="$chromium"
cd "$here"
exec node --test ./*.test.mjs
