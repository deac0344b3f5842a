#!/usr/bin/env bash
# Serves the browser page on this machine only and prints its address.
#   scripts/serve-web.sh SITE_DIR [PORT]
set -euo pipefail
site="${1:?usage: scripts/serve-web.sh SITE_DIR [PORT]}"
port="${2:-8037}"
[ -f "$site/index.html" ] || { echo "serve-web.sh: no page in $site (make web builds it)" >&2; exit 1; }
echo "Marrowdeep is at http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
