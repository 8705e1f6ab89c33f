#!/usr/bin/env bash
# Installs what is missing, builds both programs (the window and reflectance-export), and starts
# the window.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh

# The programs alone: no test suite, so no test packages.
ensure_packages "${program_packages[@]}"
cmake --preset default -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset default --target reflectance reflectance-export

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'EOF'
run.sh: no X display (DISPLAY is not set), so the window cannot open. Both programs are built.
To see the chart without a display:
  ./build/reflectance-export png chart.png --n 1.50 --direction 2   # then open chart.png
  SCREENSHOT=chart.png scripts/screenshot.sh Up Up 2               # the real window, after keys
EOF
  exit 1
fi
exec ./build/reflectance "$@"
