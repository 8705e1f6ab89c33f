#!/usr/bin/env bash
# Starts the program on a virtual display and writes its window to docs/screenshot.png.
# Arguments are key names (as xdotool knows them) to press before the picture is taken,
# e.g. scripts/screenshot.sh 2 Up Up. SCREENSHOT=path writes elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/xvfb.sh

ensure_packages "${build_packages[@]}" xvfb xdotool x11-apps x11-utils netpbm
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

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
  rm -f "$tmp" "$tmp.a" "$tmp.b"
}
trap cleanup EXIT

start_xvfb 1024x768x24
./build/reflectance >/dev/null &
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

# The picture is taken once two reads 100 ms apart agree: the last redisplay has finished.
capture() { xwd -silent -id "$win" >"$1"; }
capture "$tmp.a"
stable=
for _ in $(seq 100); do
  sleep 0.1
  capture "$tmp.b"
  if cmp -s "$tmp.a" "$tmp.b"; then
    stable=1
    break
  fi
  mv "$tmp.b" "$tmp.a"
done
if [ -z "$stable" ]; then
  echo "screenshot.sh: the window kept changing for 10 seconds" >&2
  exit 1
fi
xwdtopnm 2>/dev/null <"$tmp.b" | pnmtopng >"$tmp"
chmod 644 "$tmp"
mv "$tmp" "$out"
echo "wrote $out"
