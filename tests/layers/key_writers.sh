#!/usr/bin/env bash
# Each stored value has one writer: the game's keys are written from game/progress/ only,
# and a device setting from its one owner. Lists every other write and fails.
#   key_writers.sh ROOT        check the sources under ROOT (game/ and app/)
#   key_writers.sh --catches   a small tree with a stray write must fail, naming it
set -euo pipefail

check() {  # check ROOT -> the stray writes on stdout; exit code 1 when there are any
  local root=$1
  # file (relative to ROOT) and the keys it may write; "*" = any key
  local owners='
game/progress/ *
game/shell/SoundState.cpp SoundOn MusicOn MusicVolume SoundVolume audio Vibration vibrationN quietStart
game/ads/AdsSettings.cpp familyMode
game/home/ParentsCorner.cpp playLimit playLimitSitting
game/home/PlayTime.cpp playSeconds playDay playLastSeen
app/App.cpp *
app/BusyMoments.cpp *
'
  (cd "$root" && grep -rnoE --include='*.cpp' --include='*.h' \
      'Keys::[A-Za-z_0-9]+(\([^)]*\))?\.(Set|Add|SetIfAbsent|Delete)\(|PlayerPrefs::(SetInt|SetFloat|SetString|DeleteKey|DeleteAll)\(' \
      game app 2>/dev/null || true) |
    awk -v owners="$owners" '
      BEGIN {
        n = split(owners, lines, "\n")
        for (i = 1; i <= n; ++i) {
          if (lines[i] == "") continue
          m = split(lines[i], w, " ")
          for (j = 2; j <= m; ++j) allowed[w[1], w[j]] = 1
          prefix[w[1]] = 1
        }
      }
      {
        file = $0; sub(/:.*/, "", file)
        hit = $0; sub(/^[^:]*:[0-9]+:/, "", hit)
        key = hit
        if (key ~ /^Keys::/) { sub(/^Keys::/, "", key); sub(/[.(].*/, "", key) } else key = "(raw)"
        ok = 0
        for (p in prefix)
          if (index(file, p) == 1 && (allowed[p, "*"] || allowed[p, key])) ok = 1
        if (!ok) { print $0; bad = 1 }
      }
      END { exit bad }'
}

if [ "${1:-}" = "--catches" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/game/wash" "$work/game/progress" "$work/game/home"
  printf 'void A() { Keys::garage2.Set(1); }\n' > "$work/game/progress/Fine.cpp"
  printf 'void B() { Keys::playSeconds.Set(0); }\n' > "$work/game/home/PlayTime.cpp"
  printf 'void C() { Keys::garage2.Get(); }\n' > "$work/game/wash/Reads.cpp"
  check "$work" >/dev/null || { echo "allowed writes were refused"; check "$work"; exit 1; }
  printf 'void D() {\n  Keys::Car(3).Set(1);\n  PlayerPrefs::SetInt("sounds", 1);\n}\n' > "$work/game/wash/Stray.cpp"
  printf 'void E() { Keys::garage2.Set(0); }\n' > "$work/game/home/ParentsCorner.cpp"
  set +e
  out=$(check "$work")
  rc=$?
  set -e
  [ "$rc" -ne 0 ] || { echo "stray writes passed"; exit 1; }
  for want in 'game/wash/Stray.cpp:2:Keys::Car(3).Set(' 'game/wash/Stray.cpp:3:PlayerPrefs::SetInt(' \
              'game/home/ParentsCorner.cpp:1:Keys::garage2.Set('; do
    grep -qF "$want" <<<"$out" || { echo "missing from the list: $want"; echo "$out"; exit 1; }
  done
  exit 0
fi

if ! out=$(check "$1"); then
  echo "stored keys written outside their one writer (game/progress/, or a device setting's owner):"
  echo "$out"
  exit 1
fi
