#!/usr/bin/env bash
# A golden run: a seeded headless autoplay whose per-visit lines and final stored values
# must match the file kept beside this script. A difference is a change of how the game
# plays: mend it, or, when the change is meant, write the file again and say why in the
# commit (BW_GOLDEN_UPDATE=1 writes it).
#
#   golden_run.sh BUBBLEWASH STORE_KEYS NAME WORK_DIR -- AUTOPLAY ARGUMENTS...
set -euo pipefail
bin=$1 keys=$2 name=$3 work=$4
shift 4
[ "${1:-}" = "--" ] && shift
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/$name.txt
rm -rf "$work"
mkdir -p "$work"
# The wall clock is fixed, so the gift clock and the day's counters give the same keys.
if ! "$bin" --headless --seed 1 --date 2026-12-24T10:00:00 --data-dir "$work/data" "$@" \
    >"$work/stdout.txt" 2>"$work/stderr.txt"; then
  cat "$work/stdout.txt" "$work/stderr.txt"
  echo "golden run $name: the autoplay failed" >&2
  exit 1
fi
cat "$work/stdout.txt"
{
  echo "# per-visit lines"
  grep -E '^(visit|claw visit)' "$work/stdout.txt" || true
  echo "# stored values at the end"
  "$keys" "$work/data/prefs.sqlite"
} >"$work/got.txt"
if [ "${BW_GOLDEN_UPDATE:-0}" = 1 ]; then
  cp "$work/got.txt" "$golden"
  echo "golden run $name: written to $golden"
  exit 0
fi
if ! diff -u "$golden" "$work/got.txt"; then
  echo "golden run $name: the game played differently from $golden" >&2
  echo "(when the change is meant: BW_GOLDEN_UPDATE=1 ctest -R $name, and say why in the commit)" >&2
  exit 1
fi
echo "golden run $name: same game"
