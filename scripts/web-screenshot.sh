#!/usr/bin/env bash
# Builds the browser edition and photographs it in headless Chromium: docs/web.png, and the page
# on a projector and a phone (docs/web-projector.png, docs/web-phone.png).
#   scripts/web-screenshot.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/web-packages.sh
# A Japanese font for the text around the chart (the chart draws its own glyphs).
ensure_packages cmake ninja-build fonts-ipafont-gothic
ensure_web_packages
ensure_web_test_modules
cmake --preset web >/dev/null
cmake --build --preset web
node scripts/web-screenshot.mjs "$@"
