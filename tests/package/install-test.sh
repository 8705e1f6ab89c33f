#!/usr/bin/env bash
# Installs the Debian package into a fresh Debian 12 root, as a user would on a new machine, uses
# it there and takes it away again:
#   1. a fresh minimal bookworm root in build-package/install-root (scripts/debian-root.sh);
#   2. apt-get install ./reflectance_*.deb brings in the dependencies that the package names;
#   3. reflectance-export --version and png run there, the image is compared with the one the same
#      package draws on this machine, man -w finds both manual pages, and the window program
#      opens its window on a virtual display of this machine, with the class of its desktop
#      entry, and quits on Escape;
#   4. apt-get remove, and in a second round apt-get purge, each followed by autoremove --purge,
#      leave the root's files exactly as they were before the install, apart from apt's and
#      dpkg's own records, caches and logs.
# Usage: tests/package/install-test.sh build-package/reflectance_<version>_<arch>.deb
# Needs root (chroot) and Debian's archive; REFLECTANCE_DEBIAN_MIRROR names another mirror.
#
# A pass is remembered by the hash of what the package holds (each file's path, mode, link and
# bytes, and its control files; not the times CPack stamps afresh on every build), of this test's
# scripts and of the mirror, under ${XDG_CACHE_HOME:-~/.cache}/reflectance/install-passed, so
# that the same package is not installed again; INSTALL_TEST_FORCE=1 runs anyway.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
cd "$(dirname "$0")/../.."
. scripts/packages.sh
. scripts/xvfb.sh
. scripts/debian-root.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "install-test: needs root to run debootstrap and chroot" >&2
  exit 1
fi
ensure_packages debootstrap debian-archive-keyring gpgv xvfb xauth xdotool x11-utils

mirror=${REFLECTANCE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
work=$PWD/build-package

package_hash() {
  local unpacked
  unpacked=$(mktemp -d)
  dpkg-deb -R "$deb" "$unpacked"
  {
    (cd "$unpacked" && find . -printf '%y %m %p %l\n' | LC_ALL=C sort &&
      find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
    sha256sum tests/package/install-test.sh scripts/debian-root.sh scripts/xvfb.sh scripts/packages.sh
    echo "$mirror"
  } | sha256sum | cut -c 1-64
  rm -rf "$unpacked"
}
passed_stamp="${XDG_CACHE_HOME:-$HOME/.cache}/reflectance/install-passed/$(package_hash)"
if [ -f "$passed_stamp" ] && [ "${INSTALL_TEST_FORCE:-}" != 1 ]; then
  echo "install-test: passed (the same package and test passed before; INSTALL_TEST_FORCE=1 runs again)"
  exit 0
fi
root=$work/install-root
version=$(dpkg-deb -f "$deb" Version)
step() { echo "== install-test: $* (at $SECONDS s)"; }
fail() { echo "install-test: FAILED: $*" >&2; exit 1; }
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
  DEBIAN_FRONTEND=noninteractive HOME=/root "$@"; }
# The programs run as an ordinary user whose home is in /tmp: Mesa keeps a shader cache there,
# which is the user's, as any program's files in a home are, and no package manager's to remove.
as_user() { chroot --userspec=nobody:nogroup "$root" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 \
  HOME=/tmp/home "$@"; }

# Every path in the root but the kernel's and the devices', with its type, for the comparison.
# apt's and dpkg's own records, caches and logs change with every install and stay out.
snapshot() {
  (cd "$root" && find . -xdev \
    \( -path ./proc -o -path ./sys -o -path ./dev -o -path ./run -o -path ./tmp \
       -o -path ./var/lib/dpkg -o -path ./var/lib/apt -o -path ./var/cache \
       -o -path ./var/log \) -prune -o -printf '%y %p\n' | LC_ALL=C sort) >"$1"
}

step "a fresh Debian 12 root from $mirror"
fresh_debian_root "$root" "$mirror" "$work/debootstrap.log" || fail "no fresh root"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
EOF
in_root apt-get -q -o Dpkg::Use-Pty=0 update >/dev/null
snapshot "$work/install-before.txt"

install_package() {
  cp "$deb" "$root/tmp/"
  in_root apt-get -q -o Dpkg::Use-Pty=0 install -y "/tmp/$(basename "$deb")" \
    >"$work/install-apt.log" 2>&1 \
    || { tail -n 20 "$work/install-apt.log" >&2; fail "apt-get install (log: $work/install-apt.log)"; }
  rm "$root/tmp/$(basename "$deb")"
}

step "apt-get install ./$(basename "$deb")"
install_package
in_root dpkg-query -L reflectance | sort >"$work/install-files.txt"
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package names no dependencies"
echo "Depends: $depends"

step "reflectance-export --version and png"
install -d -o 65534 -g 65534 "$root/tmp/home"
got=$(as_user reflectance-export --version)
[ "$got" = "reflectance-export $version" ] || fail "--version printed '$got', not 'reflectance-export $version'"
as_user reflectance-export png /tmp/chart.png --n 1.50 --direction 2 || fail "reflectance-export png"
# The same package's program on this machine must draw the same image, byte for byte.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/bin/reflectance-export" png "$unpacked/chart.png" --n 1.50 --direction 2
cmp "$root/tmp/chart.png" "$unpacked/chart.png" || fail "the image differs from the one drawn here"
# PNG signature, then IHDR: width 800, height 600, 8 bits, colour type 2 (RGB).
head -c 26 "$root/tmp/chart.png" | od -An -tx1 | tr -d ' \n' | grep -qx \
  '89504e470d0a1a0a0000000d494844520000032000000258'"0802" || fail "not an 800 x 600 RGB PNG"
rm -f "$root/tmp/chart.png"

step "man -w"
for page in reflectance reflectance-export; do
  got=$(as_user man -w "$page") || fail "man -w $page"
  [ "$got" = "/usr/share/man/man1/$page.1.gz" ] || fail "man -w $page gave '$got'"
  as_user man -P cat "$page" 2>/dev/null | grep -q '^EXIT STATUS' || fail "man $page has no EXIT STATUS"
done

step "the window program on a virtual display"
start_xvfb 1024x768x24 "$work/install-xvfb.log"
trap 'stop_xvfb; rm -rf "$unpacked"' EXIT
# Xvfb listens on an abstract socket too, which the chroot shares with this machine.
start_window() {
  as_user DISPLAY="$DISPLAY" LIBGL_ALWAYS_SOFTWARE=1 reflectance >"$work/install-window.out" 2>&1 &
  program=$!
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --name '^Reflection Coefficient of Light$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
}
start_window
[ -n "$window" ] || { kill "$program" 2>/dev/null || true; cat "$work/install-window.out" >&2; fail "no window"; }
class=$(xprop -id "$window" WM_CLASS)
startup=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/reflectance.desktop")
[ "$class" = "WM_CLASS(STRING) = \"reflectance\", \"$startup\"" ] || fail "window class: $class"
xdotool windowfocus --sync "$window" key Escape
status=0
wait "$program" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
grep -qx 'Reflection Coefficient of Light' "$work/install-window.out" || fail "no console help"
stop_xvfb

# Takes the package away with apt-get remove or apt-get purge, then the dependencies it brought
# with autoremove --purge, and compares the root's files with those before the install.
take_away() {
  local how=$1
  in_root apt-get -q -o Dpkg::Use-Pty=0 "$how" -y reflectance >"$work/$how-apt.log" 2>&1 \
    || { tail -n 20 "$work/$how-apt.log" >&2; fail "apt-get $how (log: $work/$how-apt.log)"; }
  while read -r path; do
    [ -d "$root$path" ] && continue  # folders that other packages share
    [ -e "$root$path" ] && fail "$path is left after apt-get $how"
  done <"$work/install-files.txt"
  in_root dpkg-query -W -f='${Status}' reflectance 2>/dev/null | grep -q installed \
    && fail "dpkg still knows the package after apt-get $how"
  in_root apt-get -q -o Dpkg::Use-Pty=0 autoremove --purge -y >>"$work/$how-apt.log" 2>&1 \
    || fail "apt-get autoremove --purge"
  snapshot "$work/$how-after.txt"
  if ! diff -u "$work/install-before.txt" "$work/$how-after.txt" >"$work/$how-diff.txt"; then
    cat "$work/$how-diff.txt" >&2
    fail "after apt-get $how the root's files differ from before the install"
  fi
}

step "apt-get remove, then autoremove --purge"
take_away remove

# A package without configuration files leaves nothing for purge to find after a remove, so
# purge has its own round: the same package again, then apt-get purge.
step "apt-get install again, apt-get purge, then autoremove --purge"
install_package
take_away purge

rm -rf "$root"
mkdir -p "$(dirname "$passed_stamp")" && touch "$passed_stamp"
step "passed: installed, used, removed; nothing left"
