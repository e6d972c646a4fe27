#!/usr/bin/env bash
# Plays the two reward panels on the real program, headless, each from a fresh data folder.
set -euo pipefail
bin=$1
dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin" --headless --seed 5 --data-dir "$work/gift" --set TotalEarnCoins=50 --set TimerRun=1 --scene RewardBoxes \
  --script "$dir/reward_boxes.txt"
test -s doubled.png
"$bin" --headless --seed 5 --data-dir "$work/stars" --scene RewardStars --script "$dir/reward_stars.txt"
test -s stars.png
