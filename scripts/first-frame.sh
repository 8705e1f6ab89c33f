#!/usr/bin/env bash
# Start to first frame, the program against its floor: scripts/first-frame.sh [runs] (default 20).
#
# Starts its own virtual display, then alternately the program and bench/minimal_glut (a GLUT
# program that asks for the same window and only clears it), each `runs` times. Each start is
# timed by bench/first_frame: the window's map arrives as an X event, and the frame counts as
# drawn when the pixel (675, 70), where every display pass ends in red and the minimal program's
# clear is red too, reads red (polled about every millisecond). It also reads the process's
# resident memory at that moment. Prints every run, then median, minimum and maximum of each
# figure and of the program / minimal ratios. Builds the Release programs in build-bench/;
# REFLECTANCE=path measures another build of the program instead.
#
# Mesa keeps the code it compiles for the GL in a shader cache on disk, and a start that finds
# it there is faster. Two series are run: "warm", with a cache folder of their own that one
# untimed start of each program fills first, as on every start after the first; and "cold",
# each start with a new, empty cache folder, as on the first start after installing or with
# the cache disabled.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/xvfb.sh

runs=${1:-20}
ensure_packages "${program_packages[@]}" libbenchmark-dev libx11-dev xvfb x11-utils
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFLECTANCE_BENCHMARKS=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --target reflectance first_frame minimal_glut >/dev/null
program=${REFLECTANCE:-build-bench/reflectance}
minimal=build-bench/bench/minimal_glut

trap stop_xvfb EXIT
start_xvfb 1280x1024x24

work=$(mktemp -d)
results=$work/results
trap 'rm -rf "$work"; stop_xvfb' EXIT
# One start of `exe` with the shader cache in `cache`: "mapped frame resident peak".
start() { MESA_SHADER_CACHE_DIR=$2 build-bench/bench/first_frame "$1"; }
start "$program" "$work/warm-cache" >/dev/null
start "$minimal" "$work/warm-cache" >/dev/null
for series in warm cold; do
  for run in $(seq "$runs"); do
    for who in program minimal; do
      exe=$program
      [ "$who" = minimal ] && exe=$minimal
      cache=$work/warm-cache
      [ "$series" = cold ] && cache=$(mktemp -d "$work/cold-cache.XXXXXX")
      read -r m d rss peak < <(start "$exe" "$cache")
      printf '%s %s %s %s %s %s %s\n' "$run" "$who" "$m" "$d" "$rss" "$peak" "$series" >>"$results"
      printf 'run %2d %-5s %-8s mapped %7.1f ms, frame %7.1f ms, resident %6d KiB (peak %6d KiB)\n' \
        "$run" "$series" "$who" "$m" "$d" "$rss" "$peak"
    done
  done
done

# median, min, max of one column of numbers
stats() {
  sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "median %9.3f  min %9.3f  max %9.3f  (%d runs)\n", m, v[1], v[NR], NR }'
}
column() { awk -v who="$1" -v col="$2" -v series="$3" '$2 == who && $7 == series { print $col }' "$results"; }
# Per run, program / minimal of one column.
ratio() {
  awk -v col="$1" -v series="$2" '$7 != series { next }
    $2 == "program" { p[$1] = $col } $2 == "minimal" { q[$1] = $col }
    END { for (r in p) if (r in q && q[r] > 0) print p[r] / q[r] }' "$results"
}

for series in warm cold; do
  echo
  echo "Start to first frame, $series shader cache ($runs runs each; ms, KiB):"
  printf '%-34s %s\n' "program, window mapped" "$(column program 3 "$series" | stats)"
  printf '%-34s %s\n' "minimal GLUT, window mapped" "$(column minimal 3 "$series" | stats)"
  printf '%-34s %s\n' "program, first frame" "$(column program 4 "$series" | stats)"
  printf '%-34s %s\n' "minimal GLUT, first frame" "$(column minimal 4 "$series" | stats)"
  printf '%-34s %s\n' "program, resident at first frame" "$(column program 5 "$series" | stats)"
  printf '%-34s %s\n' "minimal GLUT, resident" "$(column minimal 5 "$series" | stats)"
  printf '%-34s %s\n' "program, peak resident" "$(column program 6 "$series" | stats)"
  printf '%-34s %s\n' "minimal GLUT, peak resident" "$(column minimal 6 "$series" | stats)"
  printf '%-34s %s\n' "ratio first frame, program/minimal" "$(ratio 4 "$series" | stats)"
  printf '%-34s %s\n' "ratio resident, program/minimal" "$(ratio 5 "$series" | stats)"
  printf '%-34s %s\n' "ratio peak, program/minimal" "$(ratio 6 "$series" | stats)"
done
