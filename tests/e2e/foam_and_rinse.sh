#!/usr/bin/env bash
# Runs foam_and_rinse.txt on the real program, headless, from a fresh data folder.
set -euo pipefail
bin=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin" --headless --seed 1 --data-dir "$work/data" --set car_no=0 --set isPerchesed=1 --scene Gameplay \
  --script "$dir/foam_and_rinse.txt"
test -s rinsed.png
