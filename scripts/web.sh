#!/usr/bin/env bash
# Installs what the browser edition needs, builds build-web/reflectance.html and serves it on
# this machine only (127.0.0.1), printing the address. Ctrl-C stops the server.
#   scripts/web.sh [--port PORT]      (default 8000)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/web-packages.sh

port=8000
while [ $# -gt 0 ]; do
  case "$1" in
    --port) port="${2:-}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    -h|--help) sed -n '2,4p' "$0"; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done
if ! [[ "$port" =~ ^[0-9]+$ ]] || [ "$port" -lt 1 ] || [ "$port" -gt 65535 ]; then
  echo "web.sh: --port needs a number from 1 to 65535, got '$port'" >&2
  exit 2
fi

ensure_packages cmake ninja-build python3
ensure_web_packages
cmake --preset web >/dev/null
cmake --build --preset web

# The page alone in a folder of its own, so that nothing else of the build is served.
served="$(mktemp -d)"
trap 'rm -rf "$served"' EXIT
cp build-web/reflectance.html "$served/"
echo "Serving the chart at http://127.0.0.1:$port/reflectance.html (Ctrl-C to stop)"
python3 -m http.server --bind 127.0.0.1 --directory "$served" "$port"
