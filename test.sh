#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs the static checks and the whole
# test suite on a virtual X display that it starts and stops itself; then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs under them every test that needs no
# display, but for the allocation counters on OSMesa, which replace malloc themselves.
# Without arguments it also builds and checks the Debian package and, as root, installs it into a
# fresh Debian 12 root. Arguments go to both ctest runs (e.g. -R Pixels) and leave the package out.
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

# The Debian package, when the whole suite runs: its static checks, then, as root, an install
# into a fresh Debian 12 root, the programs run there, and a removal that leaves nothing.
if [ $# -eq 0 ]; then
  scripts/package.sh
  deb=$(ls build-package/reflectance_*.deb)
  tests/package/check.sh "$deb"
  if [ "${REFLECTANCE_SKIP_INSTALL_TEST:-}" = 1 ]; then
    echo "SKIPPED: the package's install test (REFLECTANCE_SKIP_INSTALL_TEST=1)"
  elif [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the package's install test needs root (sudo tests/package/install-test.sh $deb)"
  else
    tests/package/install-test.sh "$deb"
  fi
fi

# Leaks that Mesa's OSMesa keeps until exit are suppressed (tests/lsan.supp); any other
# sanitizer report stops the test that caused it.
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)" "$@"
