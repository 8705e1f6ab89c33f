#!/usr/bin/env bash
# Draws the README's pictures of the ray picture and of thin films with reflectance-export:
# docs/rays.png (s and p light meeting glass at 45 degrees, with their polarisation marks),
# docs/rays-total-reflection.png (light leaving glass at 60 degrees, past the critical angle),
# docs/rays-films.png (an air gap of 200 nm between two glasses at 45 degrees, which the light
# tunnels through), docs/films-bragg.png (the spectrum of ten quarter-wave pairs of TiO2 and SiO2
# on crown glass, a dielectric mirror), docs/films-soap.png (a soap film's reflection against its
# thickness at 550 nm, the colour of each thickness in the band: Newton's scale) and
# docs/films-gold.png (bare gold against the wavelength: why gold is yellow). PICTURES_DIR=folder
# writes them elsewhere.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

ensure_packages "${program_packages[@]}"
cmake --preset run >/dev/null
cmake --build --preset run >/dev/null

out=${PICTURES_DIR:-docs}
mkdir -p "$out"
# The export replaces each file as a whole, so a failure leaves the old picture.
draw() {
  local name=$1
  shift
  ./build-run/reflectance-export png "$out/$name" "$@"
  echo "wrote $out/$name"
}
draw rays.png --view rays --angle 45 --n 1.50 --polarisation both --marks
draw rays-total-reflection.png --view rays --angle 60 --n 1.50 --direction 2
draw rays-films.png --view rays --angle 45 --n1 crown-glass --n2 crown-glass --layers 1:200
draw films-bragg.png --view spectrum --layers "(TiO2:51.9,SiO2:94.3)x10" --n2 crown-glass
draw films-soap.png --view thickness --layers water:300 --n2 1 --wavelength 550 --max-thickness 1000
draw films-gold.png --view spectrum --n2 gold
