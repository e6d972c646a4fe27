#!/usr/bin/env bash
# Runs shop_machines.txt on the real program, headless, from a fresh data folder.
set -euo pipefail
bin=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin" --headless --seed 3 --data-dir "$work/data" --set StartToturial=1 --set ToyMachine=1 --scene ShopScene \
  --script "$dir/shop_machines.txt"
