#!/usr/bin/env bash
# Builds the game and starts it in a window. Extra arguments go to the game
# (try --help, or --headless for a run without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target bubblewash
exec ./build/bubblewash "$@"
