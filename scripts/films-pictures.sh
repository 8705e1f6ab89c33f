#!/usr/bin/env bash
# Draws the README's pictures of thin films with reflectance-export: docs/films-bragg.png (the
# spectrum of ten quarter-wave pairs of TiO2 and SiO2 on crown glass, a dielectric mirror),
# docs/films-soap.png (a soap film's reflection against its thickness at 550 nm, with the colour
# of each thickness in the band: Newton's scale) and docs/films-gold.png (bare gold against the
# wavelength: why gold is yellow). FILMS_DIR=folder writes them elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${program_packages[@]}"
cmake --preset run >/dev/null
cmake --build --preset run >/dev/null

out=${FILMS_DIR:-docs}
mkdir -p "$out"
# The export replaces each file as a whole, so a failure leaves the old picture.
draw() {
  local name=$1
  shift
  ./build-run/reflectance-export png "$out/$name" "$@"
  echo "wrote $out/$name"
}
draw films-bragg.png --view spectrum --layers "(TiO2:51.9,SiO2:94.3)x10" --n2 crown-glass
draw films-soap.png --view thickness --layers water:300 --n2 1 --wavelength 550 --max-thickness 1000
draw films-gold.png --view spectrum --n2 gold
