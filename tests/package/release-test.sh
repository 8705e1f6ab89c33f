#!/usr/bin/env bash
# What scripts/release.sh puts into its folder, without building anything: the script runs in a
# small copy of the checkout whose scripts/package.sh and cmake only write stand-ins (cmake, as
# the web build does, writes the site only while build-web/site/ lacks it). Another version's
# files in the folder stay; this version's are replaced; the site's archive holds the site as
# the build writes it, not what was left in build-web/site/.
# Usage: tests/package/release-test.sh (CTest runs it as the test "release").
set -euo pipefail
source=$(realpath "$(dirname "$0")/../..")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "release test: FAILED: $*" >&2; exit 1; }

tree=$tmp/checkout
mkdir -p "$tree/scripts" "$tmp/bin" "$tree/build-web"
cp "$source/scripts/release.sh" "$tree/scripts/"
echo 'project(reflectance VERSION 2.1.0 LANGUAGES CXX)' >"$tree/CMakeLists.txt"
echo '<title>page 2.1.0</title>' >"$tree/build-web/reflectance.html"
cat >"$tree/scripts/package.sh" <<'STUB'
#!/usr/bin/env bash
mkdir -p build-package && echo "package 2.1.0" >build-package/reflectance_2.1.0_amd64.deb
STUB
cat >"$tmp/bin/cmake" <<'STUB'
#!/usr/bin/env bash
[ "$*" = "--build --preset web --target reflectance_site" ] || { echo "cmake $*: not expected" >&2; exit 1; }
[ -f build-web/site/index.html ] && exit 0
mkdir -p build-web/site/icons && echo "site 2.1.0" >build-web/site/index.html && echo "worker" >build-web/site/sw.js
STUB
chmod +x "$tree/scripts/package.sh" "$tmp/bin/cmake"
# A site of the build before with a file left in it since.
mkdir -p "$tree/build-web/site"
echo "site 2.0.0" >"$tree/build-web/site/index.html"
echo "a test's leftover" >"$tree/build-web/site/left.txt"

out=$tmp/out
mkdir -p "$out"
echo "package 2.0.0" >"$out/reflectance_2.0.0_amd64.deb"
echo "site 2.0.0" >"$out/reflectance-site-2.0.0.tar.gz"
echo "an older build" >"$out/reflectance_2.1.0_amd64.deb"
echo "notes" >"$out/notes.txt"

printed=$(PATH="$tmp/bin:$PATH" "$tree/scripts/release.sh" "$out") || fail "release.sh failed"
[ "$printed" = "$out" ] || fail "printed '$printed', not the folder"
# Other versions' files and the folder's own stay; this version's are the new ones.
[ "$(cat "$out/reflectance_2.0.0_amd64.deb")" = "package 2.0.0" ] || fail "the package of 2.0.0 went"
[ "$(cat "$out/reflectance-site-2.0.0.tar.gz")" = "site 2.0.0" ] || fail "the site of 2.0.0 went"
[ -f "$out/notes.txt" ] || fail "another file went"
[ "$(cat "$out/reflectance_2.1.0_amd64.deb")" = "package 2.1.0" ] || fail "the package was not replaced"
[ "$(cat "$out/reflectance.html")" = "<title>page 2.1.0</title>" ] || fail "the page"
listed=$(tar -tzf "$out/reflectance-site-2.1.0.tar.gz" | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = "reflectance-site-2.1.0/ reflectance-site-2.1.0/icons/ reflectance-site-2.1.0/index.html reflectance-site-2.1.0/sw.js " ] ||
  fail "the site's archive holds: $listed"
[ "$(tar -xzOf "$out/reflectance-site-2.1.0.tar.gz" reflectance-site-2.1.0/index.html)" = "site 2.1.0" ] ||
  fail "the site's archive holds the site of the build before"
(cd "$out" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS"
[ "$(cut -d' ' -f3 "$out/SHA256SUMS" | tr '\n' ' ')" = "reflectance_2.1.0_amd64.deb reflectance.html reflectance-site-2.1.0.tar.gz " ] ||
  fail "SHA256SUMS names: $(cut -d' ' -f3 "$out/SHA256SUMS")"
echo "release test: passed"
