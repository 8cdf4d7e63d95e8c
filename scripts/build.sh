#!/usr/bin/env bash
# Configures (once) and builds a tree. Usage: build.sh [targets...]
# BRAWLMORE_PRESET picks the CMake preset (default release; asan for the sanitizer build) and BUILD the
# folder (default build/<preset>). Quiet when there is nothing to build; with BRAWLMORE_VERBOSE=1
# (./play --verbose) the build speaks.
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
cmd=(cmake --build "$build" -j "$jobs")
[ $# -gt 0 ] && cmd+=(--target "$@")
if [ -n "${BRAWLMORE_VERBOSE:-}" ]; then
  exec "${cmd[@]}"
fi

# Progress becomes one line counting up (on a terminal) or a single notice; the compiler's messages
# and failures pass through; the up-to-date check and CMake's re-run chatter do not.
quiet() {
  local tty=0 counting=0 noticed=0 line
  [ -t 1 ] && tty=1
  while IFS= read -r line; do
    case "$line" in
      "ninja: no work to do." | "-- "* | *"] Re-checking globbed directories...") ;;
      \[[0-9]*/[0-9]*\]\ *)
        if [ "$tty" -eq 1 ]; then
          printf '\rbrawlmore: building %s' "${line%%]*}]"
          counting=1
        elif [ "$noticed" -eq 0 ]; then
          echo "brawlmore: building"
          noticed=1
        fi ;;
      *)
        if [ "$counting" -eq 1 ]; then printf '\n'; counting=0; fi
        printf '%s\n' "$line" ;;
    esac
  done
  if [ "$counting" -eq 1 ]; then printf '\n'; fi
  return 0
}
"${cmd[@]}" 2>&1 | quiet
