#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the program's own sources (src/, vorn_db/src/),
# using the compile commands of a configured build folder; fails on any finding.
#   tools/run-clang-tidy.sh BUILD_DIR
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! run-clang-tidy -p "$build" -quiet -j "$(nproc)" "^$root/(src|vorn_db/src)/.*\.cpp$" >"$log" 2>&1; then
  grep -E "(error|warning):" -A3 "$log" | sed -E 's/\x1b\[[0-9;]*m//g' >&2 || cat "$log" >&2
  echo "clang-tidy found the places above (checks in .clang-tidy)." >&2
  exit 1
fi
