# What the browser edition needs: emscripten and the page's npm tools to build it, Chromium and
# Node.js with npm to test it, GoogleTest's sources for the tests compiled as the page is, and the
# tests' npm packages, each from its lock file. Sourced after scripts/packages.sh, whose
# ensure_packages installs the Debian packages.

web_packages=(emscripten nodejs chromium googletest)

# npm comes with Debian's nodejs as its own package, but is part of some other builds of
# Node.js, which conflict with Debian's npm: only a machine without the command gets it.
ensure_npm() {
  command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# The Debian packages, and the page's tools that the build joins the page with.
ensure_web_packages() {
  ensure_packages "${web_packages[@]}"
  ensure_page_tools
}

# Installs the npm packages of DIR's package-lock.json, exactly as it pins them, in DIR/node_modules.
ensure_npm_modules() {
  local dir=$1
  ensure_npm
  # npm ci starts from nothing each time; skip it while the installed tree is the lock's.
  if [ ! -f "$dir/node_modules/.package-lock.json" ] ||
     [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
    (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

# The browser tests' packages (tests/web/package-lock.json). puppeteer-core downloads no browser:
# the tests drive Debian's /usr/bin/chromium.
ensure_web_test_modules() {
  ensure_npm_modules "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/web"
}

# The page's tools (package-lock.json in the checkout's root): esbuild, which the web build joins
# the page's script modules with, and eslint, which scripts/lint.sh checks them with.
ensure_page_tools() {
  ensure_npm_modules "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
}
