#!/usr/bin/env bash
# Installs what is missing, builds both programs (the window and reflectance-export), and starts
# the window.
set -euo pipefail
cd "$(dirname "$0")"
. scripts/packages.sh

# The programs alone, in build-run/: no test suite, so no test packages, and build/ stays the
# full build with its tests.
ensure_packages "${program_packages[@]}"
cmake --preset run >/dev/null
cmake --build --preset run

if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'EOF'
run.sh: no X display (DISPLAY is not set), so the window cannot open. Both programs are built
in build-run/.
To see the chart without a display:
  ./build-run/reflectance-export png chart.png --n 1.50 --direction 2   # then open chart.png
  SCREENSHOT=chart.png scripts/screenshot.sh Up Up 2                   # the real window, after keys
EOF
  exit 1
fi
exec ./build-run/reflectance "$@"
