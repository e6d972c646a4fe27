#!/usr/bin/env bash
# The layer check of game/CMakeLists.txt: a feature that includes another feature fails,
# with the file and the include named; includes of its own folder and of lower folders pass.
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/game/wash"
run() {  # run FILE -> the check's output; its exit code in $rc
  set +e
  out=$(cmake -DMODULE=wash "-DALLOWED=kit;shell" "-DFILES=$1" "-DROOT=$work" "-DSTAMP=$work/stamp" -P "$check" 2>&1)
  rc=$?
  set -e
}

printf '#include "game/wash/Gameplay.h"\n#include "game/kit/SceneKit.h"\n#include "engine/core/Log.h"\n' \
  > "$work/game/wash/Fine.cpp"
run "$work/game/wash/Fine.cpp"
[ "$rc" -eq 0 ] && [ -f "$work/stamp" ] || { echo "allowed includes were refused: $out"; exit 1; }

rm -f "$work/stamp"
printf '#include "game/kit/SceneKit.h"\n  #  include "game/garage/Shop.h"\n#include <game/home/HomeScene.h>\n' \
  > "$work/game/wash/Wrong.cpp"
run "$work/game/wash/Wrong.cpp"
[ "$rc" -ne 0 ] || { echo "a wrong include passed"; exit 1; }
[ ! -f "$work/stamp" ] || { echo "a refused check left its stamp"; exit 1; }
for want in 'game/wash/Wrong.cpp: #  include "game/garage/Shop.h"' 'game/wash/Wrong.cpp: #include <game/home/HomeScene.h>'; do
  grep -qF "$want" <<<"$out" || { echo "missing from the message: $want"; echo "$out"; exit 1; }
done
if grep -qF 'SceneKit' <<<"$out"; then echo "an allowed include was reported: $out"; exit 1; fi
echo "layer check: ok"
