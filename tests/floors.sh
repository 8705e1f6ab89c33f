#!/usr/bin/env bash
# Checks that every source of src/ includes only its own floor and the floors beneath it, as
# docs/architecture.md draws them: tests/floors.sh SOURCE_DIR. Prints each include that breaks
# the order, and each CMakeLists.txt that names a frontend's source outside it; fails if there is one.
set -euo pipefail
src=${1:?the source folder}/src

# What each folder may include besides itself; nothing includes a frontend's folder: app/,
# export/ or web/.
declare -A allowed=(
  [model]=""
  [jtext]=""
  [lab]="model jtext"
  [chart]="model jtext lab"
  [gl]="model"
  [app]="model jtext chart gl"
  [export]="model jtext lab chart gl"
  [bridge]="model jtext lab chart gl"
  [web]="model jtext lab chart gl bridge"
)

status=0
for floor in "${!allowed[@]}"; do
  for file in "$src/$floor"/*.h "$src/$floor"/*.cpp; do
    [ -e "$file" ] || continue
    while IFS= read -r used; do
      [ "$used" = "$floor" ] && continue
      case " ${allowed[$floor]} " in
        *" $used "*) ;;
        *) echo "${file#"$src/"} includes $used/, which is not beneath $floor/"; status=1 ;;
      esac
    done < <(sed -n 's/^#include "\([a-z_]*\)\/.*/\1/p' "$file" | sort -u)
  done
done
# Every folder of src/ has its place above.
for dir in "$src"/*/; do
  name=$(basename "$dir")
  [ -n "${allowed[$name]+set}" ] || { echo "src/$name/ has no place among the floors"; status=1; }
done
# No frontend is built from another's sources: a file of src/app/, src/export/ or src/web/ is
# named only by the CMakeLists.txt of its own folder, of its tests or of its benchmarks (the
# top-level one adds the folders themselves). Comments do not count.
root=${src%/src}
while IFS= read -r -d '' list; do
  dir=${list#"$root/"}
  dir=${dir%CMakeLists.txt}
  while IFS= read -r found; do
    line=${found%%:*}
    frontend=$(sed -n -E 's#.*src/(app|export|web)/.*#\1#p' <<<"${found#*:}")
    case "$dir" in
      "src/$frontend/"* | "tests/$frontend/"* | "bench/$frontend/"*) ;;
      *) echo "${dir}CMakeLists.txt:$line names a source of src/$frontend/"; status=1 ;;
    esac
  done < <(sed 's/#.*//' "$list" | grep -n -E 'src/(app|export|web)/' || true)
done < <(find "$root" \( -path "$root/build*" -o -path "$root/.git" -o -path "$root/node_modules" \) -prune \
           -o -name CMakeLists.txt -print0)
[ "$status" -eq 0 ] && echo "floors: every include is of its own floor or one beneath, and no frontend names another's sources"
exit "$status"
