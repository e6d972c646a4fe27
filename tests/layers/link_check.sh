#!/usr/bin/env bash
# Each folder of game/ links on its own layers: no symbol its library needs is defined only in
# the library of a folder it may not include. A function declared by hand in place of an
# include passes the include check, and then links only because the program holds both.
#
#   link_check.sh NAME=ARCHIVE=ALLOWED,FOLDERS ...   checks the libraries named
#   link_check.sh --catches CXX                      shows on a small pair that it catches one
set -euo pipefail

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# nm -P prints "name type [value size]" a line (and "archive[member]:" headings).
defined() { nm -P -g --defined-only "$1" 2>/dev/null | awk 'NF >= 2 && $2 ~ /^[TDBRWVuCi]$/ {print $1}' | sort -u; }
strong() { nm -P -g --defined-only "$1" 2>/dev/null | awk 'NF >= 2 && $2 ~ /^[TDBRC]$/ {print $1}' | sort -u; }
needed() { nm -P -g --undefined-only "$1" 2>/dev/null | awk 'NF >= 2 && $2 == "U" {print $1}' | sort -u; }

check() {
  declare -A lib reach
  local folder m a r
  for folder in "$@"; do
    IFS='=' read -r m a r <<<"$folder"
    lib[$m]=$a
    reach[$m]=${r//,/ }
  done
  for m in "${!lib[@]}"; do
    [ -f "${lib[$m]}" ] || { echo "no library for game/$m: ${lib[$m]}"; return 1; }
    defined "${lib[$m]}" >"$work/def.$m"
    strong "${lib[$m]}" >"$work/strong.$m"
  done
  local bad=0 o
  for m in "${!lib[@]}"; do
    cat "$work/def.$m" $(for o in ${reach[$m]}; do echo "$work/def.$o"; done) | sort -u >"$work/may"
    : >"$work/others"
    for o in "${!lib[@]}"; do
      [[ $o == "$m" || " ${reach[$m]} " == *" $o "* ]] || cat "$work/strong.$o" >>"$work/others"
    done
    sort -u -o "$work/others" "$work/others"
    needed "${lib[$m]}" | comm -23 - "$work/may" | comm -12 - "$work/others" >"$work/past"
    if [ -s "$work/past" ]; then
      bad=1
      echo "game/$m needs what only a folder outside its layers defines:"
      c++filt <"$work/past" | sed 's/^/  /'
    fi
  done
  return $bad
}

if [ "${1:-}" = "--catches" ]; then
  cxx=$2
  printf 'int Low() { return 1; }\n' >"$work/low.cpp"
  printf 'int High() { return 2; }\n' >"$work/high.cpp"
  printf 'int High();\nint Low();\nint Feature() { return High() + Low(); }\n' >"$work/feature.cpp"
  for f in low high feature; do
    "$cxx" -c "$work/$f.cpp" -o "$work/$f.o"
    ar rcs "$work/lib$f.a" "$work/$f.o"
  done
  if out=$(check "low=$work/liblow.a=" "high=$work/libhigh.a=low" "feature=$work/libfeature.a=low"); then
    echo "a call past the layers passed: $out"
    exit 1
  fi
  grep -qF 'game/feature needs' <<<"$out" && grep -qF 'High()' <<<"$out" || { echo "wrong report: $out"; exit 1; }
  if grep -qF 'Low()' <<<"$out"; then echo "an allowed call was reported: $out"; exit 1; fi
  check "low=$work/liblow.a=" "high=$work/libhigh.a=low" "feature=$work/libfeature.a=low,high" >/dev/null ||
    { echo "allowed calls were refused"; exit 1; }
  echo "link check catches a call past the layers: ok"
  exit 0
fi

check "$@"
echo "link check: every folder of game/ links on its own layers"
