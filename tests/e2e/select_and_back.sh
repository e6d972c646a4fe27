#!/usr/bin/env bash
# Runs select_and_back.txt on the real program, headless, from a fresh data folder.
set -euo pipefail
bin=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin" --headless --seed 1 --data-dir "$work/data" --scene SelectCar --script "$dir/select_and_back.txt"
test -s loading.png
test -s selection.png
