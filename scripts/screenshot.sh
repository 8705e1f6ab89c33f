#!/usr/bin/env bash
# Starts the program on a virtual display and writes its window to docs/screenshot.png.
# Arguments are key names (as xdotool knows them) to press before the picture is taken,
# e.g. scripts/screenshot.sh 2 Up Up.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${build_packages[@]}" xvfb xdotool x11-apps x11-utils netpbm
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

out=${SCREENSHOT:-docs/screenshot.png}
display=
for n in $(seq 150 199); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "screenshot.sh: no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display" LIBGL_ALWAYS_SOFTWARE=1
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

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
