# A virtual X display for the scripts that run the real program. Sourced, not run.
#
# start_xvfb SCREEN [LOG]: starts Xvfb with one screen of SCREEN (e.g. 1280x1024x24) on a display
# number that it picks itself (-displayfd, so no other server's number is taken), waits until it
# accepts connections, exports DISPLAY and the software renderer, and sets xvfb_pid.
# stop_xvfb: ends it.
#
# -noreset: by default the server resets itself whenever its last client leaves, and a client
# that is still connecting at that moment is dropped ("failed to open display"). The tests start
# and end programs and xdotool calls back to back, which met that race about once in ten runs.
start_xvfb() {
  local screen=$1 log=${2:-/dev/null} numberfile
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$numberfile" >"$log" 2>&1 &
  xvfb_pid=$!
  # Xvfb writes the display number once it accepts connections.
  for _ in $(seq 200); do
    [ -s "$numberfile" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ ! -s "$numberfile" ]; then
    rm -f "$numberfile"
    stop_xvfb
    echo "Xvfb did not start (log: $log)" >&2
    return 1
  fi
  export DISPLAY=":$(head -n 1 "$numberfile")" LIBGL_ALWAYS_SOFTWARE=1
  rm -f "$numberfile"
}

# Safe to call more than once, and from an exit trap set before start_xvfb.
stop_xvfb() {
  [ -n "${xvfb_pid:-}" ] || return 0
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
}
