#!/usr/bin/env bash
# Remakes docs/balance/ from the data as it is: levels 1-60, 10 seeds, the bot and the idle floor, on
# every core. Usage: scripts/balance.sh [SIM] (default build/release/src/brawlmore-sim)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
sim="${1:-$root/build/release/src/brawlmore-sim}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$sim" autoplay --levels 1-60 --seeds 10 --strategy both --data-dir "$work" \
  --report "$root/docs/balance/report.json" --chart "$root/docs/balance/chart.svg"
