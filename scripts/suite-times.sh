#!/usr/bin/env bash
# Times ./test.sh as a developer and CI meet it, in a fresh clone of this checkout's HEAD:
#   cold  the first run in the clone, with empty caches (ccache, lint, the install test's root,
#         Mesa's shader cache): nothing built or checked before;
#   warm  a second run in the same clone, nothing changed;
#   ci    the first run in another fresh clone, with the caches the cold and warm runs filled,
#         as CI meets a submission on a machine where the suite ran before.
# Prints each run's stages ("== test.sh: STAGE: N s") and a table of the runs.
#   scripts/suite-times.sh [DIR]     (DIR: where the clones go, default a new folder in /tmp)
# Needs the packages of ./test.sh installed (it installs them itself otherwise, inside the
# cold run's time); the logs stay in DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
here=$PWD
dir=${1:-$(mktemp -d /tmp/suite-times.XXXXXX)}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
commit=$(git rev-parse --short HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  echo "suite-times: uncommitted changes are not timed; the clones hold $commit" >&2

# The caches of the runs: XDG_CACHE_HOME holds the lint results, the install test's root and
# Mesa's shader cache; ccache keeps its own unless CCACHE_DIR says otherwise.
caches="$dir/cache"
rm -rf "$caches"
mkdir -p "$caches/xdg" "$caches/ccache"

run() {
  local name=$1 clone=$2 status=0
  echo "== suite-times: $name run in $clone"
  (cd "$clone" && XDG_CACHE_HOME="$caches/xdg" CCACHE_DIR="$caches/ccache" ./test.sh) \
    >"$dir/$name.log" 2>&1 || status=$?
  grep '^== test.sh: ' "$dir/$name.log" || true
  [ "$status" -eq 0 ] || { echo "suite-times: the $name run failed (status $status): $dir/$name.log" >&2; exit 1; }
}

rm -rf "$dir/clone" "$dir/clone-ci"
git clone -q --no-hardlinks "$here" "$dir/clone"
run cold "$dir/clone"
run warm "$dir/clone"
git clone -q --no-hardlinks "$here" "$dir/clone-ci"
run ci "$dir/clone-ci"

echo
echo "./test.sh at $commit on $(nproc) cores, $(date -u '+%Y-%m-%d %H:%M UTC'), seconds:"
# One row a stage, one column a run.
for name in cold warm ci; do
  sed -n 's/^== test.sh: \(.*\): \([0-9]*\) s$/\1\t\2/p' "$dir/$name.log" >"$dir/$name.stages"
done
awk -F '\t' '
  FNR == 1 { run++ }
  { if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } t[$1, run] = $2 }
  END {
    printf "%-24s %6s %6s %6s\n", "stage", "cold", "warm", "ci"
    for (i = 1; i <= n; i++)
      printf "%-24s %6s %6s %6s\n", order[i], t[order[i], 1], t[order[i], 2], t[order[i], 3]
  }' "$dir/cold.stages" "$dir/warm.stages" "$dir/ci.stages"
