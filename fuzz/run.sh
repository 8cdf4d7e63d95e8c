#!/usr/bin/env bash
# fuzz/run.sh SECONDS [TARGET...]: builds the libFuzzer targets with clang-16 under ASan and UBSan
# (build/fuzz) and runs each for SECONDS, two at a time, at low priority. Corpora grow in
# build/fuzz/corpus/TARGET (seeded from assets/levels, assets/config, tests/scenarios, a first
# start's save and fuzz/targets/SeedInputs.cpp); failing inputs land in build/fuzz/artifacts/TARGET. Keep each one that shows a
# fault as tests/fuzz_regressions/TARGET/NAME: the normal test suite replays them.
# FUZZ_JOBS (default 2) targets run at once; FUZZ_FLAGS adds libFuzzer flags.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  echo "usage: fuzz/run.sh SECONDS [level_map|config_file|save_values|script|remote_config|analytics_rows|inventory_rewards ...]" >&2
  exit 2
fi
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(level_map config_file save_values script remote_config analytics_rows inventory_rewards)
jobs="${FUZZ_JOBS:-2}"
build="$root/build/fuzz"

"$root/scripts/install-deps.sh"
clang_missing=()
for p in clang-16 libclang-rt-16-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || clang_missing+=("$p")
done
if [ ${#clang_missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "fuzz: installing ${clang_missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${clang_missing[@]}" >/dev/null
fi

mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
  cmake --preset fuzz -S "$root" >"$build/configure.log" 2>&1 || { cat "$build/configure.log" >&2; exit 1; }
fi
nice -n 10 cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" \
  --target fuzz_seeds $(printf 'fuzz_%s ' "${targets[@]}")

# Seeds: the shipped files, copied in again each run (the corpus keeps what the fuzzer added).
corpus="$build/corpus"
mkdir -p "$corpus"/{level_map,config_file,save_values,script,remote_config,analytics_rows,inventory_rewards}
cp "$root"/assets/levels/*.json "$corpus/level_map/"
i=0
for f in $(ls "$root"/assets/config/*.json | LC_ALL=C sort); do
  { printf "\\x$(printf %02x $i)"; cat "$f"; } >"$corpus/config_file/seed-$(basename "$f")"
  i=$((i + 1))
done
cp "$root"/tests/scenarios/*.sim "$corpus/script/"
"$build/fuzz/fuzz_seeds" "$corpus" "$root/tests/scenarios" >/dev/null

export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export BRAWLMORE_ASSETS="$root/assets" SDL_AUDIODRIVER=dummy

run_one() {
  local t="$1"
  mkdir -p "$build/artifacts/$t"
  local dict=()
  case "$t" in
    level_map | config_file) dict=(-dict="$root/fuzz/dict/json.dict") ;;
    remote_config) dict=(-dict="$root/fuzz/dict/remote_config.dict") ;;
    script) dict=(-dict="$root/fuzz/dict/script.dict") ;;
  esac
  echo "fuzz: $t for ${seconds}s (log: build/fuzz/logs/$t.log)"
  # Fork mode with ignored crashes: one fault found does not end the run; each is kept as an artifact.
  nice -n 10 "$build/fuzz/fuzz_$t" "$corpus/$t" "${dict[@]}" -max_total_time="$seconds" \
    -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -timeout=30 -rss_limit_mb=3072 \
    -max_len=8192 -close_fd_mask=1 -artifact_prefix="$build/artifacts/$t/" ${FUZZ_FLAGS:-} \
    >"$build/logs/$t.log" 2>&1 || true
  local n
  n=$(find "$build/artifacts/$t" -type f \( -name 'crash-*' -o -name 'timeout-*' -o -name 'oom-*' -o -name 'leak-*' \) | wc -l)
  echo "fuzz: $t done: $(grep -Eo 'cov: [0-9]+' "$build/logs/$t.log" | tail -1), $n failing input(s) in build/fuzz/artifacts/$t"
}

mkdir -p "$build/logs"
running=0
for t in "${targets[@]}"; do
  run_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait
echo "fuzz: replay a failing input with build/fuzz/fuzz/fuzz_TARGET FILE"
