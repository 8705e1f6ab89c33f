#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs the static checks and the whole
# test suite on a virtual X display that it starts and stops itself; then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs under them every test that needs no
# display, but for the allocation counters on OSMesa, which replace malloc themselves.
# Arguments go to both ctest runs (e.g. -R Pixels).
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh
. scripts/xvfb.sh
. scripts/web-packages.sh

ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${quality_packages[@]}"
cmake --preset ci >/dev/null
cmake --build --preset ci
scripts/lint.sh

# The browser edition, which the tests labelled "web" open in headless Chromium.
ensure_web_packages
ensure_web_test_modules
cmake --preset web >/dev/null
cmake --build --preset web

# The stress test resizes the window, placed at (100, 100), to 2000 x 1500, and xwd reads only
# a window that lies wholly on the screen.
trap stop_xvfb EXIT
start_xvfb 2560x1920x24 build-ci/xvfb.log
ctest --preset ci -j "$(nproc)" "$@"

# Leaks that Mesa's OSMesa keeps until exit are suppressed (tests/lsan.supp); any other
# sanitizer report stops the test that caused it.
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)" "$@"
