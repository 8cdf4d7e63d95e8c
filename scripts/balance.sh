#!/usr/bin/env bash
# Remakes docs/balance/ from the data as it is: levels 1-60, 10 seeds, the bot and the idle floor, on
# every core, each game's save in memory.
# Usage: scripts/balance.sh [SIM [OUT]] (default build/release/src/brawlmore-sim and docs/balance; an OUT
# elsewhere leaves the committed files alone, to compare a fresh run with them)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sim="${1:-$root/build/release/src/brawlmore-sim}"
out="${2:-$root/docs/balance}"
mkdir -p "$out"
"$sim" autoplay --levels 1-60 --seeds 10 --strategy both --report "$out/report.json" --chart "$out/chart.svg"
