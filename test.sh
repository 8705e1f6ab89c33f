#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs the whole test suite on a
# virtual X display that it starts and stops itself.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh

ensure_packages "${build_packages[@]}" "${test_packages[@]}"
cmake --preset ci >/dev/null
cmake --build --preset ci

# A display number that no other server holds.
display=
for n in $(seq 90 150); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "test.sh: no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >build-ci/xvfb.log 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb_pid" 2>/dev/null || { cat build-ci/xvfb.log >&2; exit 1; }
  sleep 0.1
done
xdpyinfo -display "$display" >/dev/null 2>&1 || { echo "test.sh: Xvfb did not start" >&2; exit 1; }

export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1
ctest --preset ci -j "$(nproc)" "$@"
