#!/usr/bin/env bash
# brawlmore-sim level ... on a scratch levels folder: generate, round trip, fix-map, wave listing and
# removal, and the refusals that keep the shipped files untouched.
# Usage: level_cli.sh SIM ASSETS WORK
set -uo pipefail
sim="$1"; assets="$2"; work="$3"
fail() { echo "$1"; exit 1; }
rm -rf "$work"; mkdir -p "$work/levels"

"$sim" level generate --levels "$work/levels" > /dev/null || fail "generate failed"
for n in 1 12 45 60; do
  cmp -s "$work/levels/$n.json" "$assets/levels/$n.json" || fail "generated level $n differs from the shipped one"
done

cp "$assets/levels/12.json" "$work/12.before"
"$sim" level save 12 --levels "$work/levels" > /dev/null || fail "save failed"
cmp -s "$work/levels/12.json" "$work/12.before" || fail "load then save changed level 12"

echo '{"m_WaveAmount": 1, "m_Waves": [{"units": [{"m_Type": 4, "m_Amount": 1, "m_IsBoss": 1}]}]}' |
  "$sim" level save 61 --levels "$work/levels" --stdin > /dev/null || fail "save --stdin failed"
"$sim" level waves 61 --levels "$work/levels" 2>/dev/null | grep -q "wave 1: 1 enemy: SUMO x1 (boss)" ||
  fail "the map saved from stdin does not read back"
echo '{"m_Waves": [{"units": [{"m_Type": 11}]}]}' | "$sim" level save 62 --levels "$work/levels" --stdin 2>/dev/null &&
  fail "an unknown class from stdin was saved"
[ -e "$work/levels/62.json" ] && fail "a refused map was written"

"$sim" level fix-map --levels "$work/levels" > /dev/null 2>&1 || fail "fix-map failed"
"$sim" level load 30 --levels "$work/levels" 2>/dev/null | grep -q "environment JAPAN (1), area 21-60" ||
  fail "fix-map did not move level 30 to the area 21-60"
"$sim" level load 20 --levels "$work/levels" 2>/dev/null | grep -q "area 11-20" || fail "fix-map touched level 20"

out=$("$sim" level remove 12 1 1 2 2>/dev/null) || fail "remove failed"
[ "$(echo "$out" | wc -l)" -eq 5 ] || fail "remove 1 2 of seven enemies should leave five: $out"
"$sim" level load-wave 12 9 > /dev/null 2>&1 && fail "a wave above the count was accepted"

before=$(cat "$assets/levels/3.json")
"$sim" level save 3 > /dev/null 2>&1 && fail "save without --levels was accepted"
"$sim" level fix-map > /dev/null 2>&1 && fail "fix-map without --levels was accepted"
[ "$(cat "$assets/levels/3.json")" = "$before" ] || fail "a shipped level was rewritten"

rm -rf "$work"
echo "level commands ok"
