#!/usr/bin/env bash
# Fails when a tracked C or C++ file differs from what clang-format (with the repository's .clang-format)
# makes of it; prints the places. Fix with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.c' '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
