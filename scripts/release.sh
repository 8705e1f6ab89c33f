#!/usr/bin/env bash
# Makes a release of this checkout in one folder, build-release/ unless OUT names another:
#   reflectance_<version>_<arch>.deb    the Debian package (scripts/package.sh)
#   reflectance.html                    the browser edition, one file (the package's own)
#   reflectance-site-<version>.tar.gz   the static site of build-web/site/, in a folder
#                                       reflectance-site-<version>/ for the school's web host
#   SHA256SUMS                          their checksums, for `sha256sum -c SHA256SUMS` there
# Usage: scripts/release.sh [OUT]. Installs what it needs, builds everything afresh from this
# checkout's sources, and replaces only these files in OUT: the package and the archive of
# other versions stay. Prints the folder last.
set -euo pipefail
out=$(realpath -m "${1:-$(dirname "$0")/../build-release}")
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(reflectance VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt's project()" >&2; exit 1; }

# The package builds the page first; the site is the same page's.
scripts/package.sh >/dev/null
debs=(build-package/reflectance_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "release: no one package: ${debs[*]}" >&2; exit 1; }
# The site made anew: the build writes it only when its sources change, and would leave
# anything else put into the folder since.
rm -rf build-web/site
cmake --build --preset web --target reflectance_site >/dev/null

mkdir -p "$out"
rm -f "$out"/reflectance_"$version"_*.deb "$out"/reflectance.html "$out"/reflectance-site-"$version".tar.gz \
      "$out"/SHA256SUMS
cp "${debs[0]}" build-web/reflectance.html "$out"/
site=reflectance-site-$version.tar.gz
# The same files give the same archive: sorted, owned by root, dated by the last commit.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
tar --sort=name --mtime="@$stamp" --owner=0 --group=0 --numeric-owner --mode=u+rw,go=rX,a-s \
    --transform="s,^\\.,reflectance-site-$version," -C build-web/site -cf - . | gzip -9n >"$out/$site"
(cd "$out" && sha256sum -- "$(basename "${debs[0]}")" reflectance.html "$site" >SHA256SUMS &&
   sha256sum --quiet -c SHA256SUMS)
echo "$out"
