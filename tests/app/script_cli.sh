#!/usr/bin/env bash
# brawlmore-sim run on scripts a hostile tester wrote: text that is not UTF-8 is printed with the bad bytes
# replaced (get, expect, dump) instead of aborting, and frame counts or waits beyond the runner's maximum
# (one simulated hour: 216000 frames, 3600 s) or away times beyond ten years are refused as script errors
# (exit 2) naming the command, instead of running nothing and passing.
# Usage: script_cli.sh SIM WORK
set -uo pipefail
sim="$1"; work="$2"
rm -rf "$work"; mkdir -p "$work"
fail() { echo "$*"; exit 1; }

# Runs a script given as printf format on a fresh data folder; sets rc, out, err.
run() {
  rm -rf "$work/data"; mkdir -p "$work/data"
  printf "$1" > "$work/script.sim"
  "$sim" run --data-dir "$work/data" "$work/script.sim" > "$work/out.txt" 2> "$work/err.txt"; rc=$?
  out="$(cat "$work/out.txt")"; err="$(cat "$work/err.txt")"
}

# caf + 0xE9 (Latin-1 e acute) is not UTF-8; it prints as caf + U+FFFD.
run 'frames 1\nset store.note "caf\xe9"\nget store.note\nexpect store.note == "caf\xe9"\nexpect store.note != "cafe"\ndump\n'
[ $rc -eq 0 ] || fail "text that is not UTF-8 gave exit $rc, not 0: $err"
grep -q 'store.note = "caf'$'\xef\xbf\xbd''"' "$work/out.txt" || fail "get did not print the replaced text: $out"
grep -q '"note": "caf'$'\xef\xbf\xbd''"' "$work/out.txt" || fail "dump did not print the replaced text: $out"

# A failing expect on such text prints it too, and fails as an expect (exit 1), not by aborting.
run 'set store.note "caf\xe9"\nexpect store.note == "caf\xe9\xe9"\n'
[ $rc -eq 1 ] || fail "a failing expect on text that is not UTF-8 gave exit $rc, not 1: $err"
grep -q 'expect failed' "$work/err.txt" || fail "no expect failure message: $err"

# Counts beyond the maximum: a script error naming the command, nothing run.
for line in 'frames 216001' 'frames 1000000000000' 'frames 1e12' 'wait 3600.5' 'wait 1e300' \
            'wait 100000000000' 'away 315360001' 'restart 1e200'; do
  run "$line\n"
  [ $rc -eq 2 ] || fail "'$line' gave exit $rc, not 2 (a script error): $out $err"
  cmd="${line%% *}"
  grep -q "script.sim:1: $cmd: " "$work/err.txt" || fail "'$line' is not refused by name: $err"
  grep -q 'at most' "$work/err.txt" || fail "'$line' does not say the maximum: $err"
done

# Within the maximum still runs.
run 'wait 0.5\nexpect time.frame >= 30\naway 86400\nrestart 3600\n'
[ $rc -eq 0 ] || fail "a script within the maximums gave exit $rc: $err"

rm -rf "$work"
echo "script limits ok"
