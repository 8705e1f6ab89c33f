#!/usr/bin/env bash
# Runs ./test.sh as a new machine would: in a fresh Debian 12 root (scripts/debian-root.sh),
# from a clone of this checkout's HEAD under /root there, so that the README's commands alone
# must install everything the suite needs. A green run on this machine can hide an install step
# that only this machine's earlier installs made unnecessary.
#   scripts/fresh-root-suite.sh [ROOT]   (default build-fresh-root/root; needs root, chroot and
#                                        Debian's archive; the log is ROOT.log)
# Inside, the suite sees /proc, /sys, a /dev of its own (the nodes debootstrap made, with /dev/pts
# and /dev/shm mounted) and this machine's network, with its name servers and the certificate
# authorities that this machine adds to Debian's (/usr/local/share/ca-certificates, as a network
# that inspects TLS needs); its caches start empty.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/debian-root.sh

if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root-suite: needs root to make the root and chroot into it" >&2
  exit 1
fi
ensure_packages debootstrap debian-archive-keyring gpgv wget git
mirror=${REFLECTANCE_DEBIAN_MIRROR:-http://deb.debian.org/debian}
security=${REFLECTANCE_DEBIAN_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
root=$(realpath -m "${1:-build-fresh-root/root}")
log=$root.log
mounts=(proc sys dev/pts dev/shm)

# Unmounts whatever of ours is still mounted, innermost first; the root is removed only when
# nothing is mounted in it any more.
unmount_all() {
  local m
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
    m="$root/${mounts[$i]}"
    if mountpoint -q "$m"; then umount -l "$m" || true; fi
  done
}
trap unmount_all EXIT

echo "== fresh-root-suite: a fresh Debian 12 root in $root"
mkdir -p "$(dirname "$root")"
unmount_all
fresh_debian_root "$root" "$mirror" "$root.debootstrap.log"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror bookworm main
deb $mirror bookworm-updates main
deb $security bookworm-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
mount -t sysfs sysfs "$root/sys"
mkdir -p "$root/dev/pts" "$root/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"

echo "== fresh-root-suite: git and a clone of $(git rev-parse --short HEAD) under /root"
# Node.js reads its own list of authorities unless told of the system's.
in_root() { chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 HOME=/root NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt "$@"; }
in_root apt-get -q -o Dpkg::Use-Pty=0 update >"$log" 2>&1
in_root env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0 install -y \
  --no-install-recommends git ca-certificates >>"$log" 2>&1
if compgen -G '/usr/local/share/ca-certificates/*.crt' >/dev/null; then
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
  in_root update-ca-certificates >>"$log" 2>&1
fi
rm -rf "$root/root/reflectance"
git clone -q --no-hardlinks . "$root/root/reflectance"
chmod 700 "$root/root"

echo "== fresh-root-suite: ./test.sh (log: $log)"
start=$SECONDS
status=0
in_root bash -c 'cd /root/reflectance && ./test.sh' >>"$log" 2>&1 || status=$?
grep '^== test.sh: ' "$log" || true
echo "== fresh-root-suite: ./test.sh ended with status $status after $((SECONDS - start)) s"
exit "$status"
