#!/usr/bin/env bash
# The main screens, taken the way the README's pictures are taken, must be the same bytes
# as the pictures in docs/. A difference is a change of what the child sees: mend it, or,
# when it is meant, take the pictures again (bash scripts/screenshots.sh) and say why.
#
#   golden_screens.sh BUBBLEWASH WORK_DIR
set -euo pipefail
bin=$1 work=$2
root=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
bash "$root/scripts/screenshots.sh" "$bin" "$work" >/dev/null
status=0
for f in "$root"/docs/*.png; do
  n=$(basename "$f")
  if [ ! -f "$work/$n" ]; then
    echo "golden screens: $n was not taken" >&2
    status=1
  elif ! cmp -s "$f" "$work/$n"; then
    echo "golden screens: $n differs from docs/$n (new one: $work/$n)" >&2
    status=1
  fi
done
for f in "$work"/*.png; do
  [ -f "$root/docs/$(basename "$f")" ] || { echo "golden screens: $(basename "$f") is not in docs/" >&2; status=1; }
done
[ $status = 0 ] && echo "golden screens: $(ls "$work"/*.png | wc -l) pictures, the same bytes"
exit $status
