#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, runs the static checks and the whole
# test suite on a virtual X display that it starts and stops itself; then builds again with
# AddressSanitizer and UndefinedBehaviorSanitizer and runs under them every test that needs no
# display, but for the allocation counters on OSMesa, which replace malloc themselves.
# Without arguments it also builds and checks the Debian package and, as root, installs it into a
# fresh Debian 12 root. Arguments go to both ctest runs (e.g. -R Pixels) and leave the package out.
set -euo pipefail
cd "$(dirname "$0")"

# Each stage's time and the whole run's, as lines "== test.sh: STAGE: N s" that
# scripts/suite-times.sh reads.
stage_name="" stage_start=$SECONDS
stage() {
  [ -z "$stage_name" ] || echo "== test.sh: $stage_name: $((SECONDS - stage_start)) s"
  stage_name=$1 stage_start=$SECONDS
}
. scripts/packages.sh
. scripts/xvfb.sh
. scripts/web-packages.sh

stage packages
ensure_packages "${build_packages[@]}" "${test_packages[@]}" "${quality_packages[@]}"
stage "build ci"
cmake --preset ci >/dev/null
cmake --build --preset ci
stage lint
scripts/lint.sh
# The fuzzing build (scripts/fuzz.sh) is built only by hand: configuring it here, in seconds, keeps
# it from quietly breaking.
stage "configure fuzz"
cmake --preset fuzz >/dev/null

# The browser edition, which the tests labelled "web" open in headless Chromium.
stage "build web"
ensure_web_packages
ensure_web_test_modules
cmake --preset web >/dev/null
# The page, and the WebGL variant that bench/web/bench.mjs compares it with: a benchmark that
# no longer builds would measure nothing.
cmake --build --preset web --target all reflectance_webgl

# The stress test resizes the window, placed at (100, 100), to 2000 x 1500, and xwd reads only
# a window that lies wholly on the screen.
stage "tests ci"
trap stop_xvfb EXIT
start_xvfb 2560x1920x24 build-ci/xvfb.log
ctest --preset ci -j "$(nproc)" "$@"

# The Debian package, when the whole suite runs: its static checks, then, as root, an install
# into a fresh Debian 12 root, the programs run there, and a removal that leaves nothing.
if [ $# -eq 0 ]; then
  stage package
  scripts/package.sh
  deb=$(ls build-package/reflectance_*.deb)
  tests/package/check.sh "$deb"
  if [ "${REFLECTANCE_SKIP_INSTALL_TEST:-}" = 1 ]; then
    echo "SKIPPED: the package's install test (REFLECTANCE_SKIP_INSTALL_TEST=1)"
  elif [ "$(id -u)" -ne 0 ]; then
    echo "SKIPPED: the package's install test needs root (sudo tests/package/install-test.sh $deb)"
  else
    stage "package install test"
    tests/package/install-test.sh "$deb"
  fi
fi

# Leaks that Mesa's OSMesa keeps until exit are suppressed (tests/lsan.supp); any other
# sanitizer report stops the test that caused it.
stage "build asan"
cmake --preset asan >/dev/null
cmake --build --preset asan
stage "tests asan"
ctest --preset asan -j "$(nproc)" "$@"
stage ""
echo "== test.sh: all: $SECONDS s"
