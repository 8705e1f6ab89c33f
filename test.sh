#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs the static checks and the whole
# test suite on a virtual X display that it starts and stops itself; then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs every test that needs no display
# under them. Arguments go to both ctest runs (e.g. -R Pixels).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh

ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${quality_packages[@]}"
cmake --preset ci >/dev/null
cmake --build --preset ci
scripts/lint.sh

# Xvfb picks a display number that no other server holds and writes it to the given file
# descriptor once it accepts connections. The stress test resizes the window, placed at
# (100, 100), to 2000 x 1500, and xwd reads only a window that lies wholly on the screen.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 2560x1920x24 -nolisten tcp 3>"$displayfile" >build-ci/xvfb.log 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 200); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat build-ci/xvfb.log >&2; exit 1; }
  sleep 0.05
done
[ -s "$displayfile" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }

export DISPLAY=":$(head -n 1 "$displayfile")" LIBGL_ALWAYS_SOFTWARE=1
ctest --preset ci -j "$(nproc)" "$@"

# Leaks that Mesa's OSMesa keeps until exit are suppressed (tests/lsan.supp); any other
# sanitizer report stops the test that caused it.
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)" "$@"
