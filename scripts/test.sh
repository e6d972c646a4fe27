#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test, then builds and
# tests the engine on its own. BW_JOBS sets how many jobs build and test (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${BW_JOBS:-$(nproc)}
# Optimised with debug info: the sanitizers still see everything, and the long
# end-to-end runs (every vehicle's visit) stay quick.
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_SANITIZE=ON -DBW_BENCH=OFF >/dev/null
cmake --build build-test -j"$jobs"
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd build-test && ctest --output-on-failure -j"$jobs" --timeout 600)

# A short fuzz run of every target with clang's libFuzzer (longer runs: scripts/fuzz.sh).
BW_JOBS="$jobs" BW_FUZZ_DIR=build-test-fuzz bash scripts/fuzz.sh "${BW_FUZZ_SECONDS:-15}"

# The engine alone: engine/ and its tests copied where there is no game/, app/ or assets/,
# so anything the engine takes from the game breaks this build or its tests.
alone=build-test/engine-alone
rm -rf "$alone"
mkdir -p "$alone/src/tests"
cp -r engine "$alone/src/"
cp -r tests/engine tests/support "$alone/src/tests/"
cmake -S "$alone/src/engine" -B "$alone/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$alone/build" -j"$jobs"
(cd "$alone/build" && ctest --output-on-failure -j"$jobs" --timeout 600)
