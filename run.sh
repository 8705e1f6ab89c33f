#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh

ensure_packages "${build_packages[@]}"
cmake --preset default >/dev/null
cmake --build --preset default --target reflectance

if [ -z "${DISPLAY:-}" ]; then
  echo "run.sh: no X display (DISPLAY is not set); run it on a desktop, or on a virtual one with: apt-get install xvfb xauth && xvfb-run -a ./build/reflectance" >&2
  exit 1
fi
exec ./build/reflectance "$@"
