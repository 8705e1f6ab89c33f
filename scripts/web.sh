#!/usr/bin/env bash
# Installs what the browser edition needs, builds build-web/reflectance.html and the site
# build-web/site/ and serves both on this machine only (127.0.0.1), the page at /reflectance.html
# and the site at /site/, printing their addresses; 127.0.0.1 is a secure context, so the site's
# service worker installs and its use without the network can be tried. Ctrl-C stops the server.
#   scripts/web.sh [--port PORT]                   (default 8000)
#   scripts/web.sh --serve-only [PAGE] [--port PORT]
#       serves an existing page (default build-web/reflectance.html) and the site beside it
#       (its folder's site/, if there is one) and installs and builds nothing; fails if the page
#       is missing
set -euo pipefail
called_from="$PWD"
cd "$(dirname "$0")/.."

port=8000
serve_only=0
page=build-web/reflectance.html
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:-}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --serve-only) serve_only=1; shift
                  if [ $# -gt 0 ] && [ "${1#-}" = "$1" ]; then
                    case "$1" in /*) page="$1" ;; *) page="$called_from/$1" ;; esac
                    shift
                  fi ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port needs a number from 1 to 65535, got '$port'" >&2
  exit 2
fi

if [ "$serve_only" = 1 ]; then
  if [ ! -f "$page" ]; then
    echo "web.sh: no page at '$page' to serve; build it first (cmake --preset web &&" \
         "cmake --build --preset web), or run scripts/web.sh without --serve-only" >&2
    exit 1
  fi
  command -v python3 >/dev/null || { echo "web.sh: --serve-only needs python3" >&2; exit 1; }
else
  . scripts/packages.sh
  . scripts/web-packages.sh
  ensure_packages cmake ninja-build python3
  ensure_web_packages
  cmake --preset web >/dev/null
  cmake --build --preset web
fi

# The page and the site alone in a folder of their own, so that nothing else of the build is
# served.
served="$(mktemp -d)"
trap 'rm -rf "$served"' EXIT
cp "$page" "$served/reflectance.html"
site="$(dirname "$page")/site"
addresses="Serving the chart at http://127.0.0.1:$port/reflectance.html (Ctrl-C to stop)"
if [ -f "$site/index.html" ] && [ -f "$site/sw.js" ]; then
  cp -R "$site" "$served/site"
  addresses="Serving the site at http://127.0.0.1:$port/site/
$addresses"
else
  echo "web.sh: no site at '$site' (cmake --build --preset web writes it); serving the page only" >&2
fi
# The addresses are printed once the port is bound, so that what they name answers; a port in
# use is said as such and nothing is printed as served.
python3 - "$served" "$port" "$addresses" <<'SERVE'
import functools, http.server, sys
folder, port, addresses = sys.argv[1], int(sys.argv[2]), sys.argv[3]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as e:
    sys.exit(f"web.sh: cannot serve on 127.0.0.1:{port}: {e.strerror}")
print(addresses, flush=True)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
SERVE
