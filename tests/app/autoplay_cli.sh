#!/usr/bin/env bash
# The bot on levels 1-2 with one seed, twice: the report has its fixed fields for both levels and the
# two runs give the same report; the chart is written.
# Usage: autoplay_cli.sh SIM WORK
set -uo pipefail
sim="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work"
fail() { echo "$*"; exit 1; }

for run in a b; do
  "$sim" autoplay --levels 1-2 --seeds 1 -j 1 --strategy bot --data-dir "$work/data-$run" \
    --report "$work/$run.json" --chart "$work/$run.svg" 2> "$work/$run.err" \
    || fail "autoplay run $run failed: $(cat "$work/$run.err")"
done
cmp -s "$work/a.json" "$work/b.json" || fail "the same seed gave two reports: $(diff "$work/a.json" "$work/b.json")"
report="$(cat "$work/a.json")"
for key in strategy seeds levels level firstTryWinRate meanTries maxTries meanBattleSeconds goldBefore \
           goldAfter gemsBefore gemsAfter upgradesBought talentsBought itemsMerged highestItemLevel; do
  grep -q "\"$key\":" <<< "$report" || fail "the report has no $key: $report"
done
grep -q '"strategy": "bot"' <<< "$report" || fail "no bot report: $report"
[ "$(grep -c '"level":' <<< "$report")" -eq 2 ] || fail "not two levels: $report"
# The bot wins both teaching levels at the first try, in battles that took time.
bad="$(jq -c '.levels[] | select(.firstTryWinRate != 1 or .games != 1 or .meanBattleSeconds <= 0)' "$work/a.json")" \
  || fail "the report is not JSON: $report"
[ -z "$bad" ] || fail "the bot did not win at once: $bad"
grep -q '<svg' "$work/a.svg" && grep -q '</svg>' "$work/a.svg" || fail "no chart"
grep -q "autoplay: 1 game in" "$work/a.err" || fail "no final line: $(cat "$work/a.err")"
exit 0
