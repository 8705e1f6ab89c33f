# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by run.sh, test.sh and the scripts in this folder.

# To build and run the program.
build_packages=(
  g++ cmake ninja-build pkgconf
  freeglut3-dev libgl-dev libgl1-mesa-dri
  libosmesa6-dev libgtest-dev zlib1g-dev libpng-dev
)

# To run the whole test suite: the virtual display, X tools that drive the program, and the
# fonts that the glyph store is regenerated from.
test_packages=(
  xvfb xauth xdotool x11-apps x11-utils
  xfonts-shinonome unifont pcf2bdf
)

# Sanitizer and fuzzing builds, benchmarks and static checks.
quality_packages=(
  clang libclang-rt-14-dev libbenchmark-dev clang-tidy cppcheck desktop-file-utils
)

ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
