#!/usr/bin/env bash
# The soak run: the bot plays levels 1-60 on 10 seeds (both strategies) with the headless game built
# with ASan + UBSan (-O1, preset soak, build/soak). Every sanitizer report, leaks included, goes to a
# file in build/soak/reports; the run fails when any is there.
# Usage: scripts/soak.sh [LEVELS [SEEDS]] (default 1-60 and 10)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
levels="${1:-1-60}"
seeds="${2:-10}"
build="$root/build/soak"
"$root/scripts/install-deps.sh"
cmake --preset soak -S "$root" -B "$build" > /dev/null
cmake --build "$build" --target brawlmore-sim
reports="$build/reports"
rm -rf "$reports" "$build/soak-out"
mkdir -p "$reports" "$build/soak-out"
export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:check_initialization_order=1:intercept_tls_get_addr=0:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$reports/ubsan"
start=$(date +%s)
rc=0
"$build/src/brawlmore-sim" autoplay --levels "$levels" --seeds "$seeds" --strategy both \
  --report "$build/soak-out/report.json" || rc=$?
secs=$(( $(date +%s) - start ))
found=$(find "$reports" -type f | wc -l)
echo "soak: levels $levels, $seeds seeds, both strategies: ${secs} s, exit $rc, $found sanitizer report file(s)"
if [ "$found" -gt 0 ]; then
  find "$reports" -type f | head -5 | xargs -r head -30
  exit 1
fi
exit "$rc"
