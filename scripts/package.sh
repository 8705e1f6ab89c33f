#!/usr/bin/env bash
# Builds the Debian package build-package/reflectance_<version>_<arch>.deb: a Release build with
# the hardened flags, installed under /usr and packed by CPack's DEB generator, its dependencies
# found by dpkg-shlibdeps. Installs what it needs first. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

# dpkg-shlibdeps (dpkg-dev) finds the dependencies; CPack tells programs from data with file.
package_tools=(dpkg-dev file)
ensure_packages "${build_packages[@]}" "${package_tools[@]}"

out=build-package
cmake --preset package >/dev/null
cmake --build --preset package
rm -f "$out"/reflectance_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
ls "$out"/reflectance_*.deb
