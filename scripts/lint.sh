#!/usr/bin/env bash
# Static checks of the project's own code: clang-tidy (configuration in .clang-tidy) and
# cppcheck (.cppcheck-suppressions), both reading the compile database of a build folder of
# their own, build-lint/; eslint on the page's script modules (eslint.config.mjs, eslint pinned
# by package-lock.json); and desktop-file-validate on the desktop entry. Every source of the
# program, its generators in data/ and the benchmarks is checked; the generated tables and the
# tests are not. Exits non-zero on any finding.
#
# A clean result is remembered by the hash of everything the checks read (the files below and
# the tools' versions) under ${XDG_CACHE_HOME:-~/.cache}/reflectance/lint-clean, so that a run
# over the same inputs, in this checkout or another, is not repeated; LINT_FORCE=1 runs anyway.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/packages.sh
. scripts/web-packages.sh

ensure_packages "${build_packages[@]}" clang-tidy cppcheck libbenchmark-dev desktop-file-utils nodejs
ensure_page_tools

inputs_hash() {
  {
    find CMakeLists.txt CMakePresets.json .clang-tidy .cppcheck-suppressions eslint.config.mjs \
      package-lock.json cmake src data bench dist/reflectance.desktop scripts/lint.sh -type f -print0 |
      LC_ALL=C sort -z | xargs -0 sha256sum
    # The tools, and the packages whose headers the sources include.
    dpkg-query -W -f='${Package} ${Version}\n' "${build_packages[@]}" clang-tidy cppcheck \
      libbenchmark-dev desktop-file-utils nodejs
  } | sha256sum | cut -c 1-64
}
clean_stamp="${XDG_CACHE_HOME:-$HOME/.cache}/reflectance/lint-clean/$(inputs_hash)"
if [ -f "$clean_stamp" ] && [ "${LINT_FORCE:-}" != 1 ]; then
  echo "lint: clean (the same sources and tools passed before; LINT_FORCE=1 checks again)"
  exit 0
fi
cmake --preset lint >/dev/null

# Written by data/'s generators: tables of literals, nothing to check.
generated=(data/unitbl/unitbl.cpp data/cp932tbl/cp932tbl.cpp data/bmpb64/bmpb64.cpp)

mapfile -t sources < <(sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' build-lint/compile_commands.json |
  sed "s|^$PWD/||" | sort -u | grep -v -x -F -f <(printf '%s\n' "${generated[@]}"))
[ ${#sources[@]} -gt 0 ] || { echo "lint.sh: no sources in build-lint/compile_commands.json" >&2; exit 1; }

status=0

echo "clang-tidy: ${#sources[@]} files"
tidy_status=0
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -n 1 clang-tidy -p build-lint --quiet >build-lint/clang-tidy.log 2>&1 ||
  tidy_status=$?
# Drop clang-tidy's "N warnings generated" count, which includes the suppressed ones.
grep -v -E '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$' build-lint/clang-tidy.log || true
[ "$tidy_status" -eq 0 ] || { echo "clang-tidy: findings above"; status=1; }

echo "cppcheck"
cppcheck --project=build-lint/compile_commands.json "${generated[@]/#/-i}" --std=c++17 \
  --enable=warning,performance,portability --inline-suppr \
  --suppressions-list=.cppcheck-suppressions --error-exitcode=1 --quiet -j "$(nproc)" || {
  echo "cppcheck: findings above"; status=1; }

echo "eslint"
node_modules/.bin/eslint --max-warnings=0 src/web/page || { echo "eslint: findings above"; status=1; }

echo "desktop-file-validate"
desktop-file-validate dist/reflectance.desktop || { echo "desktop entry: errors above"; status=1; }

if [ "$status" -eq 0 ]; then
  mkdir -p "$(dirname "$clean_stamp")" && touch "$clean_stamp"
  echo "lint: clean"
fi
exit "$status"
