#!/usr/bin/env bash
# Draws the README's ray pictures with reflectance-export: docs/rays.png (s and p light meeting
# glass at 45 degrees, with their polarisation marks), docs/rays-total-reflection.png (light
# leaving glass at 60 degrees, past the critical angle) and docs/rays-films.png (an air gap of
# 200 nm between two glasses at 45 degrees, which the light tunnels through). RAYS_DIR=folder
# writes them elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${program_packages[@]}"
cmake --preset run >/dev/null
cmake --build --preset run >/dev/null

out=${RAYS_DIR:-docs}
mkdir -p "$out"
# The export replaces each file as a whole, so a failure leaves the old picture.
draw() {
  local name=$1
  shift
  ./build-run/reflectance-export png "$out/$name" --view rays "$@"
  echo "wrote $out/$name"
}
draw rays.png --angle 45 --n 1.50 --polarisation both --marks
draw rays-total-reflection.png --angle 60 --n 1.50 --direction 2
draw rays-films.png --angle 45 --n1 crown-glass --n2 crown-glass --layers 1:200
