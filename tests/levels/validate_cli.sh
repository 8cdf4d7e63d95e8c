#!/usr/bin/env bash
# brawlmore-sim validate on a copy of the assets: clean, then with one broken level (exit 1, the fault
# named with file and member), then with configuration the game refuses and counts beyond their limits
# (exit 1, each named), then on a folder that does not exist (exit 2).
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

# What the game refuses, validate refuses, each named with file and member; a count without bound is
# refused at once instead of being followed (a maxLevel of 2147483647 used to allocate without end).
cases=(
  "config/LevelSet.json|maxLevel|s/\"maxLevel\": *[0-9]*/\"maxLevel\": 2147483647/"
  "config/LevelConfig.json|lvGoldBase|s/\"lvGoldBase\": *[0-9]*/\"lvGoldBase\": -1000/"
  "config/UnitInformation_Ninja.json|maxPresLv|s/\"maxPresLv\": *[0-9]*/\"maxPresLv\": 31/"
  "config/UnitInformation_Sumo.json|unitClass|s/\"unitClass\": *[0-9]*/\"unitClass\": 0/"
  "config/Arena.json|groundLayer|s/\"groundLayer\": *[0-9]*/\"groundLayer\": 40/"
  "levels/9.json|m_MaxLevel|s/\"m_MaxLevel\": *[0-9]*/\"m_MaxLevel\": 2147483647/"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file member edit <<< "$c"
  rm -rf "$work/case"; cp -r "$assets" "$work/case"
  sed -i "$edit" "$work/case/$file"
  if cmp -s "$assets/$file" "$work/case/$file"; then echo "the edit of $file changed nothing"; exit 1; fi
  timeout 60 "$sim" validate "$work/case" > "$work/case.txt"; rc=$?
  if [ $rc -ne 1 ]; then echo "$file ($member) gave exit $rc, not 1:"; cat "$work/case.txt"; exit 1; fi
  if ! grep -q "$file: member '$member'" "$work/case.txt"; then
    echo "the fault in $file does not name the member '$member':"; cat "$work/case.txt"; exit 1
  fi
done

"$sim" validate "$work/no-such-folder" > /dev/null 2>&1; rc=$?
if [ $rc -ne 2 ]; then echo "a missing folder gave exit $rc, not 2"; exit 1; fi

rm -rf "$work"
echo "validate ok"
