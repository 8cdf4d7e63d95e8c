#!/usr/bin/env bash
# The bot on levels 1-5 with two seeds, three ways: all games in one worker, on two workers, and with
# each game's save on disk. The report has its fixed shape, the three give the same report (a seed
# plays the same wherever it runs), the teaching levels are won at the first try; the chart is written.
# Usage: autoplay_cli.sh SIM WORK
set -uo pipefail
sim="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work"
fail() { echo "$*"; exit 1; }

run() { # NAME OPTION...
  local name="$1"; shift
  "$sim" autoplay --levels 1-5 --seeds 2 --strategy bot "$@" --report "$work/$name.json" \
    --chart "$work/$name.svg" 2> "$work/$name.err" || fail "autoplay $name failed: $(cat "$work/$name.err")"
}
run one -j 1
run two -j 2
run disk -j 2 --data-dir "$work/saves"

for other in two disk; do
  cmp -s "$work/one.json" "$work/$other.json" \
    || fail "the same seeds gave two reports (one vs $other): $(diff "$work/one.json" "$work/$other.json")"
done
for seed in 1 2; do
  [ -s "$work/saves/bot-seed$seed/save.db" ] || fail "no save on disk for seed $seed: $(ls -R "$work/saves")"
done

report="$(cat "$work/one.json")"
for key in strategy seeds levels level firstTryWinRate meanTries maxTries meanBattleSeconds goldBefore \
           goldAfter gemsBefore gemsAfter upgradesBought talentsBought itemsMerged highestItemLevel; do
  grep -q "\"$key\":" <<< "$report" || fail "the report has no $key: $report"
done
shape='.strategy == "bot" and .seeds == 2 and ([.levels[].level] == [1, 2, 3, 4, 5])
  and all(.levels[]; .games == 2 and .firstTryWinRate >= 0 and .firstTryWinRate <= 1 and .meanTries >= 1
          and .maxTries >= 1 and (.maxTries | floor) == .maxTries and .meanBattleSeconds > 0)'
jq -e "$shape" "$work/one.json" > /dev/null || fail "the report is not of its shape: $report"
# The bot wins the teaching levels at the first try.
bad="$(jq -c '.levels[] | select(.level <= 2 and .firstTryWinRate != 1)' "$work/one.json")"
[ -z "$bad" ] || fail "the bot did not win at once: $bad"
grep -q '<svg' "$work/one.svg" && grep -q '</svg>' "$work/one.svg" || fail "no chart"
grep -q "autoplay: 2 games in" "$work/one.err" || fail "no final line: $(cat "$work/one.err")"
exit 0
