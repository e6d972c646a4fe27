#!/usr/bin/env bash
# Runs claw_home.txt on the real program, headless, from a fresh data folder (a first visit).
set -euo pipefail
bin=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin" --headless --seed 3 --data-dir "$work/data" --scene Machine2 --script "$dir/claw_home.txt"
