#!/usr/bin/env bash
# Pictures of every main screen for the README, played headless through the script
# driver: each at 1920x1080 and at a 4:3 tablet size. Usage:
#   bash scripts/screenshots.sh [BINARY] [OUT_DIR]
# BINARY defaults to build/bubblewash (built when missing), OUT_DIR to docs/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin=${1:-$root/build/bubblewash}
out=${2:-$root/docs}
if [ ! -x "$bin" ]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBW_BENCH=OFF >/dev/null
  cmake --build "$root/build" -j"${BW_JOBS:-3}" --target bubblewash >/dev/null
fi
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shots=$root/scripts/shots
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
run() {  # data folder, then the program's arguments; pictures land in $out
  local data=$work/$1
  shift
  if ! (cd "$out" && "$bin" --headless --seed 7 --date 2026-12-24T10:00:00 --data-dir "$data" "$@" \
        >"$work/out.txt" 2>&1); then
    cat "$work/out.txt" >&2
    exit 1
  fi
}
run first --script "$shots/start.txt"
run wash --set car_no=3 --set isPerchesed=1 --set firstTimeEnter=1 --scene Gameplay --script "$shots/wash.txt"
run garage --set firstTimeEnter=1 --set isPerchesed=0 --scene Gameplay --script "$shots/garage.txt"
run sale --autoplay-hold --visits 1 --script "$shots/sale.txt"
for p in RewardBoxes RewardStars; do
  sed "s/PANEL/$(echo "$p" | sed 's/Reward/reward_/' | tr 'A-Z' 'a-z')/" "$shots/panel.txt" > "$work/$p.txt"
  run "$p" --scene "$p" --script "$work/$p.txt"
done
# The claw-machine side: the hub, the machine lobby, the balloons, the toy shop, the bunny shop.
for p in Mini_Games:hub ClawMachineSelection:claw_machines LoadingScene:balloons ShopScene:toy_shop BunnyShop:bunny_shop; do
  sed "s/PANEL/${p#*:}/" "$shots/panel.txt" > "$work/${p#*:}.txt"
  run "${p#*:}" --set ToyMachine=1 --scene "${p%%:*}" --script "$work/${p#*:}.txt"
done
run machine --scene Machine2 --script "$shots/machine.txt"
# The grown-ups' side: the parents' corner, and the rest once the play time is used up.
run corner --script "$shots/corner.txt"
sed "s/PANEL/rest_time/" "$shots/panel.txt" > "$work/rest_time.txt"
run rest --set playLimit=10 --set playSeconds=600 --set playDay=2026-12-24 --scene RestTime --script "$work/rest_time.txt"
echo "screenshots in $out:"
ls "$out"/*.png | xargs -n1 basename
