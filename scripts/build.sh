#!/usr/bin/env bash
# Configures (once) and builds the release tree. Usage: build.sh [targets...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/release"
jobs="$(nproc 2>/dev/null || echo 2)"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset release -S "$root" >"$root/build/configure.log" 2>&1 || {
    cat "$root/build/configure.log" >&2; exit 1; }
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
