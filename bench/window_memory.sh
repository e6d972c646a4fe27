#!/bin/bash
# What a window holds after minutes of play: the program in a real window (under Xvfb when
# there is no display) at 1920x1080, the monkey playing through every scene, the resident
# memory sampled each second, and the picture and text caches' peak from the log.
#
#   bash bench/window_memory.sh [BINARY] [SECONDS] [-- extra options]
#
# Defaults: build-bench/bubblewash, 300 s. SDL_RENDER_DRIVER and the like pass through.
set -u
bin=${1:-build-bench/bubblewash}
secs=${2:-300}
shift $(( $# >= 2 ? 2 : $# ))
[ "${1:-}" = "--" ] && shift
if [ ! -x "$bin" ]; then
  echo "window_memory: no program at $bin (build it first)" >&2
  exit 2
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${BW_UNDER_XVFB:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "window_memory: no display and no xvfb-run (bash scripts/setup.sh)" >&2; exit 2; }
  BW_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" "$bin" "$secs" -- "$@"
fi
data=$(mktemp -d /tmp/bw-window-memory-XXXXXX)
trap 'rm -rf "$data"' EXIT
# The monkey plays at the window's own pace (60 frames a second) and jumps between scenes.
"$bin" --fullscreen --data-dir "$data" --monkey 100000000 --seed 1 --frames $((secs * 60)) "$@" \
  >"$data/out.txt" 2>"$data/err.txt" &
pid=$!
last=0 top=0 samples=0
while kill -0 $pid 2>/dev/null; do
  rss=$(awk '/^VmRSS:/{print $2}' /proc/$pid/status 2>/dev/null)
  if [ -n "$rss" ]; then
    last=$rss
    [ "$rss" -gt "$top" ] && top=$rss
    samples=$((samples + 1))
    [ $((samples % 30)) -eq 0 ] && echo "  ${samples} s: resident $((rss / 1024)) MB"
  fi
  sleep 1
done
wait $pid
code=$?
grep -h "Render: window\|draws on the CPU\|GL driver" "$data/err.txt" "$data/log.txt" 2>/dev/null | sort -u | sed 's/^/  /'
echo "window_memory: ${samples} s in a window, resident at the end $((last / 1024)) MB, highest $((top / 1024)) MB"
grep -ho "Render: pictures .*" "$data/log.txt" | tail -1 | sed 's/^Render: /window_memory: caches: /'
grep -ho "Audio: samples .*" "$data/log.txt" | tail -1 | sed 's/^Audio: /window_memory: audio: /'
grep -ho "Memory: .*" "$data/log.txt" | tail -1 | sed 's/^Memory: /window_memory: /'
grep -ho "monkey: .*" "$data/out.txt" "$data/err.txt" | tail -1 | sed 's/^/window_memory: /'
[ $code -eq 0 ] || { echo "window_memory: the program exited with $code" >&2; tail -5 "$data/err.txt" >&2; exit 1; }
