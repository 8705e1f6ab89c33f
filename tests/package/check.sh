#!/usr/bin/env bash
# Checks the Debian package without installing it: its name, version and dependencies, lintian
# (no error and no warning), the desktop entry and the AppStream metadata in it
# (desktop-file-validate, appstreamcli validate), and its icons: each PNG of the size its folder
# says, and the same bytes as scripts/icons.sh makes from the SVG with the rsvg-convert version
# that dist/icons/README.md names; and the browser edition, the same bytes as
# build-web/reflectance.html.
# Usage: tests/package/check.sh build-package/reflectance_<version>_<arch>.deb
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."
. scripts/packages.sh
ensure_packages lintian desktop-file-utils appstream librsvg2-bin dpkg-dev

fail() { echo "package check: FAILED: $*" >&2; exit 1; }
step() { echo "== package check: $*"; }

step "control fields"
version=$(sed -n 's/^project(reflectance VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(dpkg-deb -f "$deb" Package)" = reflectance ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), project $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# dpkg-shlibdeps names the libraries that the programs link, by their packages.
for lib in libc6 libglut3.12 libosmesa6 libpng16-16 libx11-6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib"
done

step "lintian"
# Root runs are the norm in CI; lintian says so on standard error, which is left to show.
lintian --fail-on error,warning --display-info --pedantic "$deb" || fail "lintian"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
share=$tmp/root/usr/share

step "desktop entry and AppStream metadata"
desktop-file-validate "$share/applications/reflectance.desktop" || fail "desktop-file-validate"
metainfo=("$share"/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "one metainfo file expected: ${metainfo[*]}"
appstreamcli validate --no-net "${metainfo[0]}" || fail "appstreamcli validate"
grep -q '<launchable type="desktop-id">reflectance.desktop</launchable>' "${metainfo[0]}" \
  || fail "the metainfo does not launch reflectance.desktop"
icon=$(sed -n 's/^Icon=//p' "$share/applications/reflectance.desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon named $icon"

step "icons"
png_size() {  # width x height from the IHDR chunk
  local hex
  hex=$(head -c 24 "$1" | od -An -tx1 | tr -d ' \n')
  [ "${hex:0:16}" = 89504e470d0a1a0a ] || { echo "not a PNG"; return; }
  echo "$((16#${hex:32:8}))x$((16#${hex:40:8}))"
}
for size in 16 24 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/$icon.png
  [ -f "$png" ] || fail "no ${size}x${size} icon"
  [ "$(png_size "$png")" = "${size}x${size}" ] || fail "$png is $(png_size "$png")"
done
made_with=$(sed -n 's/.*librsvg2-bin \([0-9][0-9.]*\).*/\1/p' dist/icons/README.md)
have=$(rsvg-convert --version | sed -n 's/^rsvg-convert version //p')
if [ "$have" = "$made_with" ]; then
  scripts/icons.sh "$tmp/icons"
  diff -r "$tmp/icons" dist/icons/hicolor -x scalable || fail "the PNG icons differ from what the SVG gives"
  diff -r "$tmp/icons" "$share/icons/hicolor" -x scalable || fail "the package's PNG icons differ"
else
  echo "NOT COMPARED: the icons were made with rsvg-convert $made_with, this machine has $have"
fi

step "browser edition"
# The page of this checkout's web build, as scripts/package.sh built it before packing.
page=$share/reflectance/reflectance.html
[ -f "$page" ] || fail "no /usr/share/reflectance/reflectance.html"
[ -f build-web/reflectance.html ] || fail "no build-web/reflectance.html to compare the package's page with"
cmp -s "$page" build-web/reflectance.html || fail "the package's reflectance.html is not build-web/reflectance.html"
grep -q "reflectance ${version}, browser edition" "$page" || fail "the package's page is not of version $version"

step "passed"
