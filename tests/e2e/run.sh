#!/usr/bin/env bash
# Runs one end-to-end script on the real program: run.sh SCRIPT PROGRAM DIR. The script sees the
# program as $bin and its script files' folder as $dir, and runs in $work, a fresh folder that
# is removed when it ends; a failing command fails the test.
set -euo pipefail
script=$1
bin=$2
dir=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# shellcheck source=/dev/null
source "$script"
