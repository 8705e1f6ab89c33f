#!/usr/bin/env bash
# Builds the fuzzing preset (clang, libFuzzer, ASan, UBSan) and runs fuzz targets for a set time.
#
#   scripts/fuzz.sh [TARGET|all] [SECONDS]      defaults: all, 300 seconds per target
#
# TARGET is utf82sjis, b64decode, gline, render_jstring, measurements, wavelength_scan or
# layers. FUZZ_JOBS=N runs N targets at a time (default 1). Each run starts from the seeds in
# tests/fuzz/corpus/TARGET and keeps what it finds new in build-fuzz/corpus/TARGET; an input
# that breaks a check or trips a sanitizer is saved in build-fuzz/findings/TARGET/ and the
# script fails. Logs: build-fuzz/logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

all_targets=(utf82sjis b64decode gline render_jstring measurements wavelength_scan layers)
which=${1:-all}
seconds=${2:-300}
jobs=${FUZZ_JOBS:-1}
if [ "$which" = all ]; then
  targets=("${all_targets[@]}")
elif [[ " ${all_targets[*]} " == *" $which "* ]]; then
  targets=("$which")
else
  echo "usage: $0 [${all_targets[*]// /|}|all] [SECONDS]" >&2
  exit 2
fi

ensure_packages "${build_packages[@]}" "${quality_packages[@]}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Longest input per target: texts reach past the cut at 511 bytes; a line is 16 bytes and a mode.
max_len() {
  case $1 in
    gline) echo 17 ;;
    b64decode) echo 2048 ;;
    measurements) echo 4096 ;;
    *) echo 1100 ;;
  esac
}

run_one() {
  local t=$1
  local work=build-fuzz/corpus/$t findings=build-fuzz/findings/$t log=build-fuzz/logs/$t.log
  mkdir -p "$work" "$findings" build-fuzz/logs
  local extra=()
  # The decoder reports a bad length on standard error, thousands of times a second.
  [ "$t" = b64decode ] && extra+=(-close_fd_mask=2)
  "build-fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len="$(max_len "$t")" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "${extra[@]}" "$work" "tests/fuzz/corpus/$t" >"$log" 2>&1
}

report() {
  local t=$1 status=$2 log=build-fuzz/logs/$1.log
  local runs
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  if [ "$status" -eq 0 ]; then
    echo "fuzz $t: ${seconds} s, ${runs:-?} runs, no finding"
  else
    echo "fuzz $t: FAILED (status $status), see $log and build-fuzz/findings/$t/" >&2
    tail -n 30 "$log" >&2
  fi
}

declare -A pid_of=()
failed=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 1; done
  run_one "$t" &
  pid_of[$t]=$!
done
for t in "${targets[@]}"; do
  status=0
  wait "${pid_of[$t]}" || status=$?
  report "$t" "$status"
  [ "$status" -eq 0 ] || failed=1
done
exit "$failed"
