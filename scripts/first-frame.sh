#!/usr/bin/env bash
# Measures the time from starting the program to its first drawn frame, on a virtual display
# that it starts and stops itself: scripts/first-frame.sh [runs] (default 20).
#
# Each run is one start timed by bench/first_frame: the window's map arrives as an X event,
# and the chart counts as drawn when the pixel (675, 70), where every display pass ends in red,
# reads red (polled about every millisecond). Prints every run and then median, minimum and
# maximum in milliseconds. Builds the Release program and the probe in build-bench/;
# REFLECTANCE=path measures another build of the program instead.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/xvfb.sh

runs=${1:-20}
ensure_packages "${build_packages[@]}" libbenchmark-dev xvfb x11-utils
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DREFLECTANCE_BENCHMARKS=ON \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build build-bench --target reflectance first_frame >/dev/null
program=${REFLECTANCE:-build-bench/reflectance}

trap stop_xvfb EXIT
start_xvfb 1280x1024x24

mapped=()
drawn=()
for run in $(seq "$runs"); do
  times=$(build-bench/bench/first_frame "$program")
  read -r m d <<<"$times"
  mapped+=("$m")
  drawn+=("$d")
  printf 'run %2d: window mapped after %7.1f ms, chart drawn after %7.1f ms\n' "$run" "$m" "$d"
done

summary() {
  sort -g | awk -v what="$1" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%-19s median %7.1f ms, min %7.1f ms, max %7.1f ms (%d runs)\n", what, m, v[1], v[NR], NR }'
}
printf '%s\n' "${mapped[@]}" | summary "window mapped:"
printf '%s\n' "${drawn[@]}" | summary "first frame drawn:"
