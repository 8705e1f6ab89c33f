#!/usr/bin/env bash
# Makes the site's icons (src/web/site/icons/) from the program's SVG with rsvg-convert, as
# scripts/icons.sh makes the desktop's: the icon itself at 192 and 512 pixels, and the maskable
# ones that a tablet's launcher crops to its own shape, the icon at 80 % on its black ground so
# that the curves and the frame stay inside the middle circle (40 % of the side as radius) that
# every mask keeps.
#   scripts/site-icons.sh        writes src/web/site/icons/
#   scripts/site-icons.sh DIR    writes DIR instead
# The committed PNGs come from this script; src/web/site/icons/README.md names the rsvg-convert
# version.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages librsvg2-bin
out=${1:-src/web/site/icons}
svg=dist/icons/hicolor/scalable/apps/reflectance.svg
mkdir -p "$out"
for size in 192 512; do
  rsvg-convert --width "$size" --height "$size" --format png --output "$out/reflectance-$size.png" "$svg"
  inner=$((size * 4 / 5)) margin=$((size / 10))
  rsvg-convert --width "$inner" --height "$inner" --page-width "$size" --page-height "$size" \
    --left "$margin" --top "$margin" --background-color '#000000' --format png \
    --output "$out/reflectance-maskable-$size.png" "$svg"
done
