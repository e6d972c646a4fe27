#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer (build-fuzz/) and runs each for a while,
# starting from its seed corpus (fuzz/corpus/<target>, copied so the project's stays small).
# Every input that once crashed (fuzz/regressions/<target>) is replayed first.
# BW_FUZZ_DIR names another build folder.
#
#   bash scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     (default 20 s, every target)
#
# A crash leaves its input as build-fuzz/findings/<target>/crash-*; put it under
# fuzz/regressions/<target>/ with the fix, so the test build replays it from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
secs=${1:-20}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(prefs_file stored_values script cmdline)
jobs=${BW_JOBS:-$(nproc)}
out=${BW_FUZZ_DIR:-build-fuzz}
cmake -S . -B "$out" -DCMAKE_CXX_COMPILER=clang++ -DBW_FUZZ=ON -DBW_TESTS=OFF -DBW_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$out" -j"$jobs" --target "${targets[@]/#/fuzz_}" >/dev/null
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for t in "${targets[@]}"; do
  bin=$out/fuzz/fuzz_$t
  work=$out/corpus/$t
  findings=$out/findings/$t
  mkdir -p "$work" "$findings"
  cp -n fuzz/corpus/$t/* "$work"/ 2>/dev/null || true
  regressions=(fuzz/regressions/$t/*)
  if [ -e "${regressions[0]}" ]; then
    "$bin" -runs=0 "${regressions[@]}" >/dev/null 2>"$findings/replay.log" ||
      { echo "fuzz $t: a regression input fails again:"; tail -30 "$findings/replay.log"; status=1; continue; }
  fi
  log=$findings/run.log
  if "$bin" -max_total_time="$secs" -max_len=65536 -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$work" >"$log" 2>&1; then
    result="no findings"
  else
    result="FOUND A CRASH: $(ls "$findings" | grep -E '^(crash|leak|timeout|oom)-' | head -1)"
    status=1
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  echo "fuzz $t: $execs executions in ${secs} s, $result"
  [ $status -eq 0 ] || tail -40 "$log"
done
exit $status
