# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by run.sh, test.sh and the scripts in this folder.

# To build and run the two programs (configure with -DBUILD_TESTING=OFF to need no more).
program_packages=(
  g++ cmake ninja-build pkgconf
  freeglut3-dev libgl-dev libgl1-mesa-dri libx11-dev
  libosmesa6-dev zlib1g-dev libpng-dev
)

# To build everything of the default configuration, the test suite included.
build_packages=("${program_packages[@]}" libgtest-dev)

# To run the whole test suite: the virtual display, X tools that drive the program, the fonts
# that the glyph store is regenerated from (the tests labelled "fonts"), and zbarimg, which reads
# back the page's QR codes from its screenshots (tests/web/qr.test.mjs).
test_packages=(
  xvfb xauth xdotool x11-apps x11-utils
  xfonts-shinonome unifont pcf2bdf
  zbar-tools
)

# Sanitizer and fuzzing builds, benchmarks and static checks, and ccache, which hands the
# builds of ./test.sh what an earlier build of the same sources compiled.
quality_packages=(
  clang libclang-rt-14-dev libbenchmark-dev clang-tidy cppcheck desktop-file-utils ccache
)

# Installs the given packages that are not installed yet: as root directly, otherwise through
# sudo. env carries DEBIAN_FRONTEND across sudo, which resets the environment. The lock timeout
# lets parallel installs wait for each other instead of failing.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "packages.sh: missing packages: ${missing[*]}; install them as root" \
        "(apt-get install ${missing[*]}), or install sudo" >&2
      return 1
    fi
    root=(sudo)
  fi
  local apt=(apt-get -o DPkg::Lock::Timeout=900)
  "${root[@]}" "${apt[@]}" update -qq
  "${root[@]}" env DEBIAN_FRONTEND=noninteractive "${apt[@]}" install -y -qq \
    --no-install-recommends "${missing[@]}"
}
