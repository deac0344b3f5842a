#!/usr/bin/env bash
# Plays every story through a replay tool with a screenshot after each of its
# input lines and writes one manifest: the tool's stdout and exit status per
# story and a hash of every screenshot. Two manifests from two builds differ
# exactly when what the stories see differs, so a change that must not change
# behaviour can be checked with `diff`:
#
#   scripts/replay-fingerprint.sh old-build/tools/marrowdeep-replay > before.txt
#   scripts/replay-fingerprint.sh build/tools/marrowdeep-replay > after.txt
#   diff before.txt after.txt
set -euo pipefail
tool=$(readlink -f "${1:?usage: $0 REPLAY-TOOL [STORY...]}")
shift
here=$(cd "$(dirname "$0")/.." && pwd)
stories=("$@")
[ ${#stories[@]} -gt 0 ] || stories=("$here"/tests/e2e/*.script)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for story in "${stories[@]}"; do
  name=$(basename "$story" .script)
  mkdir -p "$work/$name"
  # Plain names, written into the story's folder the tool runs in: a replay
  # tool writes shots only there (older ones wrote anywhere, there too).
  awk '
    { print }
    /^[[:space:]]*(key|code|type|wait|walk|warp)[[:space:]]/ { printf "shot %05d.png\n", NR }
  ' "$story" > "$work/$name.script"
  status=0
  (cd "$work/$name" && "$tool" "$work/$name.script") > "$work/$name.out" 2> "$work/$name.err" || status=$?
  echo "== $name exit $status"
  cat "$work/$name.out"
  (cd "$work/$name" && find . -name '*.png' | sort | xargs -r sha256sum)
done
