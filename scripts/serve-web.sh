#!/usr/bin/env bash
# Serves the browser page on this machine only and prints its address, with
# the build's compressed copies and the right types (scripts/serve-web.mjs).
#   scripts/serve-web.sh SITE_DIR [PORT]
set -euo pipefail
site="${1:?usage: scripts/serve-web.sh SITE_DIR [PORT]}"
port="${2:-8037}"
[ -f "$site/index.html" ] || { echo "serve-web.sh: no page in $site (make web builds it)" >&2; exit 1; }
exec node "$(dirname "$0")/serve-web.mjs" "$site" "$port"
