#!/usr/bin/env bash
# Runs every benchmark of the project and prints the ratios against their floors and the spread
# over repetitions: scripts/bench.sh. docs/performance.md is written from its output.
#
#   BENCH_REPETITIONS  repetitions of each Google Benchmark (default 5; median, stddev and cv)
#   REPLAY_REPETITIONS repetitions of pass against replay (default 15, 50 passes each)
#   FIRST_FRAME_RUNS   starts of the program and of the minimal GLUT program (default 20)
#   WEB_RUNS           page openings and pass series of the browser edition (default 10)
#
# Builds Release into build-bench/ and the browser edition into build-web/, and keeps the whole
# output in build-bench/bench.log, with the commit it measured. The figures mean most on a quiet
# machine: the load average is printed before and after, and every figure of one run shares it.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/web-packages.sh

reps=${BENCH_REPETITIONS:-5}
replay_reps=${REPLAY_REPETITIONS:-15}
runs=${FIRST_FRAME_RUNS:-20}
web_runs=${WEB_RUNS:-10}

ensure_packages "${program_packages[@]}" libbenchmark-dev xvfb x11-utils
cmake --preset bench >/dev/null
cmake --build --preset bench >/dev/null
ensure_web_packages
ensure_web_test_modules
cmake --preset web >/dev/null
cmake --build --preset web --target reflectance_page reflectance_webgl >/dev/null
log=build-bench/bench.log
gbench=(--benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true)

{
  echo "commit $(git rev-parse --short HEAD 2>/dev/null || echo '?')$(git diff --quiet HEAD 2>/dev/null || echo ' with uncommitted changes'), $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "load before: $(cut -d' ' -f1-3 /proc/loadavg); $(nproc) cores"
  for b in bench_model bench_fit bench_text bench_nullgl bench_osmesa; do
    echo
    echo "== $b"
    build-bench/bench/"$b" "${gbench[@]}" 2>&1
  done
  echo
  echo "== bench_osmesa, one llvmpipe thread (LP_NUM_THREADS=0)"
  LP_NUM_THREADS=0 build-bench/bench/bench_osmesa "${gbench[@]}" \
    --benchmark_filter='BM_display_osmesa|BM_pass_piece_osmesa' 2>&1
  echo
  echo "== bench_replay: the pass against its own recorded GL calls"
  build-bench/bench/bench_replay "$replay_reps" 50
  echo
  echo "== first frame: the program against a GLUT program that only clears its window"
  scripts/first-frame.sh "$runs"
  echo
  echo "== the browser edition in headless Chromium"
  node bench/web/bench.mjs "$web_runs"
  echo
  echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
} 2>&1 | tee "$log"

echo
echo "Summary (ratios to the floors, with the spread over repetitions; whole output in $log):"
grep -E '^(pass|replay|pass / replay), ' "$log" | sed 's/^/  display pass: /'
grep -E '^(Start to first frame|program|minimal GLUT|ratio)[ ,]' "$log" | sed 's/^/  first frame:  /'
grep -E '^load ' "$log" | sed 's/^/  /'
