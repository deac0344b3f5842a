#!/usr/bin/env bash
# Builds the browser page into BUILD_DIR/site.
#   scripts/build-web.sh BUILD_DIR [GAME_DIR]
# The content compiler is a native program, so the content comes from the game
# folder of a native build: GAME_DIR when given, else a native build of just
# the content in BUILD_DIR/native. Emscripten then builds the program in
# BUILD_DIR/wasm and writes the page's folder from the program, the content
# and the icons (platform/web/assemble_site.mjs).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir="${1:?usage: scripts/build-web.sh BUILD_DIR [GAME_DIR]}"
game_dir="${2:-}"
jobs="${JOBS:-$(nproc 2>/dev/null || echo 2)}"
mkdir -p "$build_dir"
build_dir="$(cd "$build_dir" && pwd)"

if [ -z "$game_dir" ]; then
  cmake -S . -B "$build_dir/native" -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_TESTS=OFF -DMARROWDEEP_SDL=OFF >/dev/null
  cmake --build "$build_dir/native" -j"$jobs" --target marrowdeep-content-files marrowdeep-title-picture
  game_dir="$build_dir/native/game"
fi
game_dir="$(cd "$game_dir" && pwd)"
# The icons come from the same native build's icon painter.
native_dir="$(dirname "$game_dir")"
cmake --build "$native_dir" -j"$jobs" --target marrowdeep-icon
icon_tool="$native_dir/tools/marrowdeep-icon"

# Emscripten's JavaScript tools need the acorn parser from Debian's node
# modules, which a node that did not come from Debian does not look in.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
emcmake cmake -S . -B "$build_dir/wasm" -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DMARROWDEEP_WEB_CONTENT="$game_dir" -DMARROWDEEP_WEB_SITE="$build_dir/site" \
  -DMARROWDEEP_WEB_ICON_TOOL="$icon_tool" >/dev/null
cmake --build "$build_dir/wasm" -j"$jobs"
echo "The page is in $build_dir/site"
