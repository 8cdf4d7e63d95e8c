#!/usr/bin/env bash
# The rewarded-video session on a data folder of its own, then `brawlmore-sim analytics` on that folder:
# the video and level events are listed with their parameters, newest last, as text and as JSON.
# Usage: analytics_cli.sh SIM SCRIPT WORK
set -uo pipefail
sim="$1"; script="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work/data"
fail() { echo "$*"; exit 1; }

"$sim" run --data-dir "$work/data" --seed 1 "$script" > "$work/run.txt" 2>&1 || fail "the session failed: $(cat "$work/run.txt")"
"$sim" analytics --data-dir "$work/data" > "$work/events.txt" 2> "$work/err.txt" || fail "analytics failed: $(cat "$work/err.txt")"
out="$(cat "$work/events.txt")"
grep -q 'Watch_Video_Reward watch_type="FreeGem"' <<< "$out" || fail "no free-gem video event: $out"
[ "$(grep -c 'Watch_Video_Reward' <<< "$out")" -eq 1 ] || fail "the video closed early was reported: $out"
grep -q 'Level_Up level=1 day=0 try_time=0 time=0' <<< "$out" || fail "no Level_Up for level 1: $out"
grep -q 'End_Level level=1 wave=1 result=1 time=[0-9]* totalLoseOnFirstWin=0 play_time=[0-9]* day=0' <<< "$out" \
  || fail "no End_Level for level 1: $out"
# Newest last: the video came before the level, the level's free chest after it.
[ "$(grep -n -m1 Watch_Video_Reward <<< "$out" | cut -d: -f1)" -lt "$(grep -n -m1 End_Level <<< "$out" | cut -d: -f1)" ] \
  || fail "the video is not listed before the level: $out"
[ "$(tail -n 1 <<< "$out" | grep -c 'Open_Box type="Video"')" -eq 1 ] || fail "the free chest is not the last event: $out"

"$sim" analytics --data-dir "$work/data" --json > "$work/events.json" || fail "analytics --json failed"
grep -q '"name":"Level_Up","parameters":\[{"name":"level","value":1}' "$work/events.json" \
  || fail "the JSON lines lack Level_Up: $(cat "$work/events.json")"

# A folder without the file lists nothing; a damaged file is named.
mkdir -p "$work/empty"
[ -z "$("$sim" analytics --data-dir "$work/empty")" ] || fail "an empty folder listed events"
mkdir -p "$work/bad"; echo "not a database" > "$work/bad/analytics.db"
"$sim" analytics --data-dir "$work/bad" > /dev/null 2> "$work/bad.txt" && fail "a damaged file passed"
grep -q "analytics.db" "$work/bad.txt" || fail "the damaged file is not named: $(cat "$work/bad.txt")"
echo "analytics ok"
