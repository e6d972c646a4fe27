#!/usr/bin/env bash
# Draws the page's PNG icons from their SVGs with headless Chromium (the PNGs are kept in
# the repository; run this after changing an icon's SVG).
#   bash web/icons/render.sh
set -euo pipefail
cd "$(dirname "$0")"
chromium=$(command -v chromium || true)
[ -n "$chromium" ] || { echo "render.sh: needs chromium (apt-get install chromium)" >&2; exit 1; }
flags=(--headless=new --disable-gpu --no-first-run --disable-background-networking --hide-scrollbars
       --default-background-color=00000000)
[ "$(id -u)" -eq 0 ] && flags+=(--no-sandbox)
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
draw() {  # draw SVG SIZE OUT
  cat >"$profile/page.html" <<HTML
<!doctype html><style>html,body{margin:0;background:transparent}img{display:block;width:$2px;height:$2px}</style>
<img src="file://$(pwd)/$1">
HTML
  "$chromium" "${flags[@]}" --user-data-dir="$profile/p" --window-size="$2,$2" --screenshot="$(pwd)/$3" \
    "file://$profile/page.html" >/dev/null 2>&1
  echo "$3"
}
draw app-icon.svg 192 icon-192.png
draw app-icon.svg 512 icon-512.png
draw maskable-icon.svg 512 icon-maskable-512.png
# iOS rounds the corners itself and wants no transparency: the full-bleed art.
draw maskable-icon.svg 180 apple-touch-icon.png
