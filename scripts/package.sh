#!/usr/bin/env bash
# Builds the Debian package build-package/reflectance_<version>_<arch>.deb: a Release build with
# the hardened flags, installed under /usr and packed by CPack's DEB generator, its dependencies
# found by dpkg-shlibdeps, with the browser edition from build-web/ (built first). Installs what
# it needs first. Prints the package's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh

# dpkg-shlibdeps (dpkg-dev) finds the dependencies; CPack tells programs from data with file.
package_tools=(dpkg-dev file)
ensure_packages "${build_packages[@]}" "${package_tools[@]}"

# The browser edition, which the package holds as /usr/share/reflectance/reflectance.html: this
# checkout's web build, brought up to date first (emscripten runs on Node.js, and so does the
# page's bundler, installed from package-lock.json).
. scripts/web-packages.sh
ensure_packages emscripten nodejs
ensure_page_tools
cmake --preset web >/dev/null
cmake --build --preset web --target reflectance_page

out=build-package
cmake --preset package >/dev/null
cmake --build --preset package
rm -f "$out"/reflectance_*.deb
(cd "$out" && cpack -G DEB >/dev/null)
ls "$out"/reflectance_*.deb
