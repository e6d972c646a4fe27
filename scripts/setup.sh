#!/usr/bin/env bash
# Installs the Debian 12 packages the game needs to build, play and test.
# Safe to run again: it only installs what is missing (root, or sudo when not root).
# --web adds what the browser build needs (scripts/web.sh asks for it): Debian's emscripten and
# its node modules, the tools that unpack and prepare the libraries' source packages, and
# headless Chromium with its WebDriver for the browser test.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev fonts-quicksand
  libbox2d-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten node-acorn nodejs dpkg-dev tcl gcc make python3 chromium chromium-driver)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1; then
  sudo_cmd=(sudo)
else
  echo "These packages are missing and there is no sudo: ${missing[*]}" >&2
  echo "Install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
