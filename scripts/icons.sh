#!/usr/bin/env bash
# Makes the program's PNG icons from its SVG with rsvg-convert, at the sizes desktops look for:
#   scripts/icons.sh           writes dist/icons/hicolor/<size>x<size>/apps/reflectance.png
#   scripts/icons.sh DIR       writes DIR/<size>x<size>/apps/reflectance.png instead
# The committed PNGs come from this script; dist/icons/README.md names the rsvg-convert version.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages librsvg2-bin
out=${1:-dist/icons/hicolor}
svg=dist/icons/hicolor/scalable/apps/reflectance.svg
for size in 16 24 32 48 64 128 256; do
  mkdir -p "$out/${size}x${size}/apps"
  rsvg-convert --width "$size" --height "$size" --format png \
    --output "$out/${size}x${size}/apps/reflectance.png" "$svg"
done
