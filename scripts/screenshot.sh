#!/usr/bin/env bash
# Starts the program on a virtual display and writes its window to docs/screenshot.png.
# Arguments are key names (as xdotool knows them) to press before the picture is taken,
# e.g. scripts/screenshot.sh 2 Up Up.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/xvfb.sh

ensure_packages "${build_packages[@]}" xvfb xdotool x11-apps x11-utils netpbm
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

out=${SCREENSHOT:-docs/screenshot.png}
start_xvfb 1024x768x24
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  stop_xvfb
}
trap cleanup EXIT

./build/reflectance >/dev/null &
prog_pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Reflection Coefficient of Light$' | head -n 1)
if [ $# -gt 0 ]; then
  xdotool windowfocus --sync "$win" key --delay 20 "$@"
fi
sleep 1  # let the last redisplay finish
mkdir -p "$(dirname "$out")"
xwd -silent -id "$win" | xwdtopnm 2>/dev/null | pnmtopng > "$out"
echo "wrote $out"
