#!/usr/bin/env bash
# Starts the program on a virtual display and writes its window to docs/screenshot.png.
# Arguments are key names (as xdotool knows them) to press before the picture is taken,
# e.g. scripts/screenshot.sh 2 Up Up. SCREENSHOT=path writes elsewhere. The picture is taken
# once the window shows the chart that the keys ask for: the one reflectance-export draws for
# the n and direction they lead to.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/xvfb.sh

ensure_packages "${build_packages[@]}" xvfb xdotool x11-apps x11-utils netpbm
cmake --preset run >/dev/null
cmake --build --preset run >/dev/null

# Where the keys lead, as the program's keys do it: n in hundredths from 1.33, kept within 1.01
# to 5.00, and the direction.
hundredths=133 direction=1
for key in "$@"; do
  case $key in
    Up | Right | plus | KP_Add) [ "$hundredths" -lt 500 ] && hundredths=$((hundredths + 1)) ;;
    Down | Left | minus | KP_Subtract) [ "$hundredths" -gt 101 ] && hundredths=$((hundredths - 1)) ;;
    1 | 2) direction=$key ;;
  esac
done
n=$((hundredths / 100)).$(printf '%02d' $((hundredths % 100)))

out=${SCREENSHOT:-docs/screenshot.png}
mkdir -p "$(dirname "$out")"
# Written beside the output and renamed over it at the end, so a failure leaves no half a file.
tmp=$(mktemp "$out.XXXXXX")
prog_pid=
cleanup() {
  if [ -n "$prog_pid" ]; then
    kill "$prog_pid" 2>/dev/null || true
    wait "$prog_pid" 2>/dev/null || true
  fi
  stop_xvfb
  [ -n "${SCREENSHOT_KEEP:-}" ] || rm -f "$tmp" "$tmp.want" "$tmp.want.txt" "$tmp.got"
}
trap cleanup EXIT

start_xvfb 1024x768x24
./build-run/reflectance-export png - --n "$n" --direction "$direction" | pngtopnm >"$tmp.want"
./build-run/reflectance >/dev/null &
prog_pid=$!
win=$(timeout 30 xdotool search --sync --onlyvisible --name '^Reflection Coefficient of Light$' |
  head -n 1) || true
if [ -z "$win" ]; then
  echo "screenshot.sh: the program's window did not show within 30 seconds" >&2
  exit 1
fi
if [ $# -gt 0 ]; then
  timeout 30 xdotool windowfocus --sync "$win" key --delay 20 "$@"
fi

# The window's GL may round a colour channel one unit the other way (dithering), as the tests of
# the window allow: a sample from either is the same within 1.
samples() { pnmtoplainpnm "$1" | tail -n +4 | tr -s ' \n' '\n\n' | grep -v '^$'; }
samples "$tmp.want" >"$tmp.want.txt"
shown=
for _ in $(seq 100); do
  xwd -silent -id "$win" | xwdtopnm 2>/dev/null >"$tmp.got"
  if [ "$(head -c 15 "$tmp.got")" = "$(head -c 15 "$tmp.want")" ] &&
    samples "$tmp.got" | paste -d ' ' "$tmp.want.txt" - |
    awk '{ d = $1 - $2 } d > 1 || d < -1 { exit 1 }'; then
    shown=1
    break
  fi
  sleep 0.1
done
if [ -z "$shown" ]; then
  echo "screenshot.sh: the window did not show the chart for n = $n, direction $direction within 10 seconds" >&2
  exit 1
fi
pnmtopng <"$tmp.got" >"$tmp"
chmod 644 "$tmp"
mv "$tmp" "$out"
echo "wrote $out"
