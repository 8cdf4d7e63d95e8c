#!/usr/bin/env bash
# Bad input at every door, tried as a new player would: each row is a command, the exit code it must
# give and a fragment its output must hold. Unknown subcommands and options, unreadable scripts, data
# folders that are files, a save of a newer game and a missing assets folder are refused with exit 2
# (a window that cannot show anything: 3, the code ./play falls back to headless on); a read-only save is
# played with its progress and a warning, and no refused or read-only save changes by a byte.
# Usage: bad_input_cli.sh SIM GAME|- ASSETS WORK
set -uo pipefail
sim="$1"; game="$2"; assets="$3"; work="$4"
rm -rf "$work"; mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# check NAME CODE FRAGMENT COMMAND...: runs COMMAND, wants exit CODE and FRAGMENT in stdout or stderr.
check() {
  local name="$1" want="$2" fragment="$3"; shift 3
  local out rc
  out="$("$@" 2>&1)"; rc=$?
  [ "$rc" -eq "$want" ] || { fail "$name: exit $rc, not $want: $out"; return; }
  grep -qF -- "$fragment" <<< "$out" || fail "$name: no '$fragment' in: $out"
}

# Fixtures: a script, a file where a folder belongs, saves made by the game itself.
printf 'frames 2\n' > "$work/two.sim"
printf 'x\n' > "$work/afile"
printf 'set store.level 3\nrestart\nexpect store.level == 3\n' > "$work/level3.sim"
printf 'set store.schemaVersion 2\n' > "$work/newer.sim"
printf 'expect store.level == 3\nset store.gold 5\nframes 30\nrestart\nexpect store.level == 3\n' > "$work/readonly.sim"
"$sim" run --data-dir "$work/newer" "$work/newer.sim" > /dev/null 2>&1 || fail "cannot make the newer save"
newer_sum="$(md5sum < "$work/newer/save.db")"
cp -r "$assets" "$work/no-level" && rm "$work/no-level/levels/1.json"
cp -r "$assets" "$work/no-config" && rm "$work/no-config/config/GameConfig.json"

newer_message='is refused: it was written by a newer version of the game (schemaVersion 2; this version reads up to 1)'
check "unknown subcommand"      2 "unknown subcommand 'frobnicate' (the subcommands are play, run" "$sim" frobnicate
check "no subcommand"           2 "A subcommand is required" "$sim"
check "unknown option"          2 "not expected: --bogus" "$sim" run --bogus "$work/two.sim"
check "option out of range"     2 "--heroes: Value 99 not in range 1 to 30" "$sim" play --heroes 99
check "missing script"          2 "cannot read $work/missing.sim: No such file or directory" "$sim" run "$work/missing.sim"
check "script is a folder"      2 "cannot read $work: it is a folder, not a file" "$sim" run "$work"
check "data folder is a file"   2 "the data folder $work/afile is not a folder (it is a file)" \
  "$sim" run --data-dir "$work/afile" "$work/two.sim"
check "data folder under file"  2 "cannot create the data folder $work/afile/sub: Not a directory" \
  "$sim" play --data-dir "$work/afile/sub"
check "autoplay: folder is file" 2 "--data-dir: the data folder $work/afile is not a folder (it is a file)" \
  "$sim" autoplay --levels 1-1 --seeds 1 --data-dir "$work/afile"
check "autoplay: report folder"  2 "--report: cannot write $work/none/r.json: the folder $work/none does not exist" \
  "$sim" autoplay --levels 1-1 --seeds 1 --report "$work/none/r.json"
check "autoplay: chart a folder" 2 "--chart: cannot write $work: it is a folder" \
  "$sim" autoplay --levels 1-1 --seeds 1 --chart "$work"
check "autoplay: bad levels"     2 "--levels: needs A-B with 1 <= A <= B" "$sim" autoplay --levels 5-2
check "analytics: no folder"    2 "the data folder $work/none is not a folder" "$sim" analytics --data-dir "$work/none"
check "newer save: run"         2 "$newer_message" "$sim" run --data-dir "$work/newer" "$work/two.sim"
check "newer save: play"        2 "$newer_message" "$sim" play --data-dir "$work/newer"
check "newer save: reset"       1 "$newer_message" "$sim" level reset --data-dir "$work/newer"
check "no assets folder"        2 "the assets folder $work/none (BRAWLMORE_ASSETS) is not a folder" \
  env BRAWLMORE_ASSETS="$work/none" "$sim" play
check "missing level file"      2 "$work/no-level/levels/1.json: cannot open: No such file or directory" \
  env BRAWLMORE_ASSETS="$work/no-level" "$sim" play
check "missing config file"     0 "$work/no-config/config/GameConfig.json: cannot open: No such file or directory; using the built-in" \
  env BRAWLMORE_ASSETS="$work/no-config" "$sim" run "$work/two.sim"
check "first start"             0 "" "$sim" run --data-dir "$work/fresh" "$work/two.sim"
if command -v sqlite3 > /dev/null; then
  version="$(sqlite3 "$work/fresh/save.db" "SELECT type || ' ' || value FROM kv WHERE key = 'schemaVersion'")"
  [ "$version" = "1 1" ] || fail "a first start wrote schemaVersion '$version', not the int 1"
fi

if [ "$game" != "-" ]; then
  check "game: unknown option"  2 "not expected: --bogus" "$game" --bogus
  check "game: missing script"  2 "cannot read $work/missing.sim: No such file or directory" \
    "$game" --script "$work/missing.sim"
  check "game: folder is file"  2 "the data folder $work/afile is not a folder (it is a file)" "$game" --data-dir "$work/afile"
  check "game: newer save"      2 "$newer_message" "$game" --data-dir "$work/newer"
  check "game: no display"      3 "no display" \
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$game" --frames 10 --no-audio --data-dir "$work/game"
  check "game: unseen forever"  2 "SDL_VIDEODRIVER=offscreen shows no window" \
    env SDL_VIDEODRIVER=offscreen "$game" --no-audio --data-dir "$work/game"
  check "game: unseen frames"   0 "" env SDL_VIDEODRIVER=offscreen "$game" --frames 3 --no-audio --data-dir "$work/game"
fi
[ "$(md5sum < "$work/newer/save.db")" = "$newer_sum" ] || fail "the newer save was changed"

# The read-only save: access(2) decides, and root may write anything, so as root the game runs as
# nobody; without setpriv there is no way to see a read-only folder as root and the case is skipped.
"$sim" run --data-dir "$work/readonly" "$work/level3.sim" > /dev/null 2>&1 || fail "cannot make the level-3 save"
chmod -R a-w "$work/readonly"; chmod -R a+rX "$work"
as_player=()
if [ "$(id -u)" -eq 0 ]; then
  if command -v setpriv > /dev/null && setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$sim"; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    echo "SKIP: read-only save (root, and no setpriv or the build is not reachable as nobody)"
    as_player=(skip)
  fi
fi
if [ "${as_player[0]:-}" != skip ]; then
  readonly_sum="$(md5sum < "$work/readonly/save.db")"
  check "read-only save"        0 "the store file $work/readonly/save.db is read-only" \
    "${as_player[@]}" "$sim" run --data-dir "$work/readonly" "$work/readonly.sim"
  check "read-only warning"     0 "progress will not be saved" \
    "${as_player[@]}" "$sim" run --data-dir "$work/readonly" "$work/readonly.sim"
  [ "$(md5sum < "$work/readonly/save.db")" = "$readonly_sum" ] || fail "the read-only save was changed"
fi
chmod -R u+w "$work"

[ "$failures" -eq 0 ] || exit 1
rm -rf "$work"
echo "bad input ok"
