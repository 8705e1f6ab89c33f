# What the browser edition needs: emscripten to build it, Chromium and Node.js with npm to test
# it, and the tests' npm packages from their lock file. Sourced after scripts/packages.sh, whose
# ensure_packages installs the Debian packages.

web_packages=(emscripten nodejs chromium)

# npm comes with Debian's nodejs as its own package, but is part of some other builds of
# Node.js, which conflict with Debian's npm: only a machine without the command gets it.
ensure_web_packages() {
  ensure_packages "${web_packages[@]}"
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# The browser tests' packages, exactly as tests/web/package-lock.json pins them. puppeteer-core
# downloads no browser: the tests drive Debian's /usr/bin/chromium.
ensure_web_test_modules() {
  local dir
  dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
  # npm ci starts from nothing each time; skip it while the installed tree is the lock's.
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}
