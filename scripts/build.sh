#!/usr/bin/env bash
# Configures (once) and builds a tree. Usage: build.sh [targets...]
# BRAWLMORE_PRESET picks the CMake preset (default release; asan for the sanitizer build) and BUILD the
# folder (default build/<preset>).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
preset="${BRAWLMORE_PRESET:-release}"
build="${BUILD:-$root/build/$preset}"
jobs="$(nproc 2>/dev/null || echo 2)"
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset "$preset" -S "$root" -B "$build" >"$build/configure.log" 2>&1 || {
    cat "$build/configure.log" >&2; exit 1; }
fi
if [ $# -gt 0 ]; then
  cmake --build "$build" -j "$jobs" --target "$@"
else
  cmake --build "$build" -j "$jobs"
fi
