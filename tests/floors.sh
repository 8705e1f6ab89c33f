#!/usr/bin/env bash
# Checks that every source of src/ includes only its own floor and the floors beneath it, as
# docs/architecture.md draws them: tests/floors.sh SOURCE_DIR. Prints each include that breaks
# the order, and fails if there is one.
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
  [web]="model jtext lab chart gl"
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
[ "$status" -eq 0 ] && echo "floors: every include is of its own floor or one beneath"
exit "$status"
