# A fresh minimal Debian 12 root, for the tests that install or build in one. Sourced, not run.
#
# fresh_debian_root ROOT MIRROR LOG: makes ROOT anew as debootstrap's minbase root of bookworm
# with man-db (as any desktop system has), its Release files checked against Debian's archive
# keyring; debootstrap's output goes to LOG. The root is kept as a tar file named by the hash of
# the archive's signed Release file it was made from: while that file is the same, so is every
# package of the root, and the root is unpacked instead of made again (about 40 s). The tar file
# and debootstrap's downloads live in ~/.cache/reflectance/debian-root (XDG_CACHE_HOME).
fresh_debian_root() {
  local root=$1 mirror=$2 log=$3 cache release tarball
  cache=${XDG_CACHE_HOME:-$HOME/.cache}/reflectance/debian-root
  release=$(wget -q -O - "$mirror/dists/bookworm/InRelease" | sha256sum | cut -c 1-64) || release=
  [ "$release" != "$(printf '' | sha256sum | cut -c 1-64)" ] || release=
  tarball="$cache/bookworm-minbase-man-db-$release.tar"

  rm -rf "$root"
  mkdir -p "$cache/debootstrap" "$root"
  if [ -n "$release" ] && [ -f "$tarball" ]; then
    tar -C "$root" --numeric-owner -xpf "$tarball"
    return
  fi
  debootstrap --variant=minbase --include=man-db \
    --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    --cache-dir="$cache/debootstrap" bookworm "$root" "$mirror" >"$log" 2>&1 \
    || { tail -n 20 "$log" >&2; echo "debootstrap failed (log: $log)" >&2; return 1; }
  if [ -n "$release" ]; then
    rm -f "$cache"/bookworm-minbase-man-db-*.tar
    tar -C "$root" --numeric-owner -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  fi
}
