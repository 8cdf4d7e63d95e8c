#!/usr/bin/env bash
# brawlmore-sim validate on a copy of the assets: clean, then with one broken level (exit 1, the fault
# named with file and member), then on a folder that does not exist (exit 2).
# Usage: validate_cli.sh SIM ASSETS WORK
set -uo pipefail
sim="$1"; assets="$2"; work="$3"
rm -rf "$work"; mkdir -p "$work"
cp -r "$assets" "$work/assets"

"$sim" validate "$work/assets" > "$work/clean.txt"; rc=$?
if [ $rc -ne 0 ]; then echo "the copy of the assets is not clean (exit $rc):"; cat "$work/clean.txt"; exit 1; fi

# Level 7 claims one wave more than it holds.
sed -i 's/"m_WaveAmount": \([0-9]*\)/"m_WaveAmount": 9\1/' "$work/assets/levels/7.json"
"$sim" validate "$work/assets" > "$work/broken.txt"; rc=$?
if [ $rc -ne 1 ]; then echo "a broken level gave exit $rc, not 1:"; cat "$work/broken.txt"; exit 1; fi
if ! grep -q "levels/7.json: member 'm_WaveAmount'" "$work/broken.txt"; then
  echo "the fault does not name the file and the member:"; cat "$work/broken.txt"; exit 1
fi

"$sim" validate "$work/no-such-folder" > /dev/null 2>&1; rc=$?
if [ $rc -ne 2 ]; then echo "a missing folder gave exit $rc, not 2"; exit 1; fi

rm -rf "$work"
echo "validate ok"
