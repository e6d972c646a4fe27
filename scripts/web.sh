#!/usr/bin/env bash
# The game in a browser. Installs what it needs from Debian, builds the libraries once from
# Debian's source packages (into a cache folder outside the repository), builds the game as
# WebAssembly into build-web/ and serves it on loopback.
#
#   bash scripts/web.sh              build, then serve on http://127.0.0.1:PORT/ (BW_WEB_PORT, default 8080)
#   bash scripts/web.sh --build-only write build-web/ (a static folder any web server can host) and stop
#   bash scripts/web.sh --test       build, run the engine's unit tests under node, then the browser test
#
# BW_WEB_CACHE sets the cache folder (default ~/.cache/bubblewash-web), BW_JOBS the build jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

mode=serve
case "${1:-}" in
  "") ;;
  --build-only) mode=build ;;
  --test) mode=test ;;
  -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "web.sh: unknown option '$1' (try --help)" >&2; exit 2 ;;
esac

jobs=${BW_JOBS:-$(nproc)}
cache=${BW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/bubblewash-web}
out=$root/build-web
# Debian's emscripten finds acorn (and its other node modules) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"
  elif command -v sudo >/dev/null 2>&1; then sudo "$@"
  else echo "web.sh: this step needs root: $*" >&2; exit 1
  fi
}

# --- Debian packages (the list is in setup.sh) ------------------------------------------
bash scripts/setup.sh --web

# --- The libraries' sources, from Debian ----------------------------------------------
# deb-src lines for the archive this machine already installs from (the same address and
# suites), added once when there are none.
ensure_deb_src() {
  if grep -rqsE '^[[:space:]]*(deb-src|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  local codename uri
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
  uri=$(grep -rhsE '^[[:space:]]*(URIs:|deb )' /etc/apt/sources.list /etc/apt/sources.list.d/ |
        grep -oE 'https?://[^ ]*debian[^ ]*' | grep -v security | head -n1 || true)
  uri=${uri:-http://deb.debian.org/debian}
  # (to stderr: unpack's caller reads its stdout)
  echo "Adding Debian source lines ($uri $codename) to /etc/apt/sources.list.d/bubblewash-src.sources" >&2
  as_root tee /etc/apt/sources.list.d/bubblewash-src.sources >/dev/null <<EOF
Types: deb-src
URIs: $uri
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  as_root apt-get update -qq >&2
}

src=$cache/src
prefix=$cache/prefix
mkdir -p "$src" "$prefix" "$cache/build"

# unpack PKG: the unpacked source folder of Debian's source package PKG (patches applied).
unpack() {
  local pkg=$1 dir
  dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n1)
  if [ -z "$dir" ]; then
    ensure_deb_src
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1 ||
      (cd "$src" && apt-get source -qq --download-only "$pkg" >/dev/null && dpkg-source --no-check -x "$pkg"_*.dsc >/dev/null))
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | sort | tail -n1)
  fi
  [ -n "$dir" ] || { echo "web.sh: could not unpack Debian's source package $pkg" >&2; exit 1; }
  echo "$dir"
}

# cmake_lib NAME PKG [cmake options...]: configure, build and install one library once.
cmake_lib() {
  local name=$1 pkg=$2; shift 2
  local dir stamp
  stamp=$prefix/.built-$name
  [ -f "$stamp" ] && return
  dir=$(unpack "$pkg")
  echo "Building $name for the browser from $(basename "$dir")"
  rm -rf "$cache/build/$name"
  emcmake cmake -S "$dir" -B "$cache/build/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/build/$name.log" 2>&1 ||
    { tail -n 30 "$cache/build/$name.log" >&2; exit 1; }
  cmake --build "$cache/build/$name" -j"$jobs" >>"$cache/build/$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build/$name.log" 2>&1 ||
    { tail -n 30 "$cache/build/$name.log" >&2; exit 1; }
  basename "$dir" >"$stamp"
}

cmake_lib sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_lib freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib sdl2_ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# The art is SVG (nanosvg, inside SDL2_image); PNG through its own stb_image, for screenshots.
cmake_lib sdl2_image libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# SDL2_image 2.6.3's package file asks for libpng even when stb_image reads PNG; ours has no
# libpng in it at all, so drop that request.
sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' \
  "$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
cmake_lib box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_lib googletest googletest -DINSTALL_GTEST=ON -DBUILD_GMOCK=ON

# SQLite: Debian ships the full source tree; its own make target writes the one-file
# amalgamation (with tclsh and the host compiler), which emcc then compiles.
if [ ! -f "$prefix/.built-sqlite3" ]; then
  dir=$(unpack sqlite3)
  echo "Building sqlite3 for the browser from $(basename "$dir")"
  b=$cache/build/sqlite3
  rm -rf "$b" && mkdir -p "$b"
  (cd "$b" && "$dir/configure" --disable-tcl >"$b.log" 2>&1 && make sqlite3.c >>"$b.log" 2>&1) ||
    { tail -n 30 "$b.log" >&2; exit 1; }
  # No write-ahead log: the browser file system has no shared memory, and IndexedDB keeps
  # one file better than three.
  emcc -O2 -c "$b/sqlite3.c" -o "$b/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_WAL >>"$b.log" 2>&1 || { tail -n 30 "$b.log" >&2; exit 1; }
  mkdir -p "$prefix/lib" "$prefix/include"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite3.o"
  cp "$b/sqlite3.h" "$dir/src/sqlite3ext.h" "$prefix/include/" 2>/dev/null || cp "$b/sqlite3.h" "$prefix/include/"
  basename "$dir" >"$prefix/.built-sqlite3"
fi

# --- The game --------------------------------------------------------------------------
font=/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf
echo "Building the game for the browser"
mkdir -p build-emscripten
emcmake cmake -S . -B build-emscripten -DCMAKE_BUILD_TYPE=Release -DBW_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
  -DBW_WEB_FONT="$font" -DBW_WEB_OUT="$out" \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DBW_TESTS="$([ "$mode" = test ] && echo ON || echo OFF)" >build-emscripten/configure.log 2>&1 ||
  { tail -n 40 build-emscripten/configure.log >&2; exit 1; }
cmake --build build-emscripten -j"$jobs" --target bubblewash_web 2>&1 | grep -E 'error|warning: .*\[-W' | head -n 40 || true
cmake --build build-emscripten -j"$jobs" --target bubblewash_web >/dev/null
echo "The browser build is in $out ($(du -sh "$out" | cut -f1))"

case "$mode" in
  build) exit 0 ;;
  test)
    # The engine on its own with its unit tests, as WebAssembly run by node.
    echo "The engine's unit tests under node"
    emcmake cmake -S engine -B build-emscripten/engine-tests -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=ON \
      -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
      -DSQLite3_INCLUDE_DIR="$prefix/include" -DSQLite3_LIBRARY="$prefix/lib/libsqlite3.a" \
      -DBW_TEST_FONT_FILE="$font" \
      "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
      >build-emscripten/engine-tests.log 2>&1 || { tail -n 40 build-emscripten/engine-tests.log >&2; exit 1; }
    cmake --build build-emscripten/engine-tests -j"$jobs" >>build-emscripten/engine-tests.log 2>&1 ||
      { grep -E 'error' build-emscripten/engine-tests.log | head -n 40 >&2; exit 1; }
    # Left out: what only a desktop process has (its own stderr to capture, a killed or a second
    # process, the TZ and XDG variables, a loopback socket, a launcher, a sound device, threads,
    # a window).
    desktop_only='^(LogTest\.TerminalShowsNoticesAndProblemsUnlessVerbose'
    desktop_only+='|PlayerPrefsTest\.SavedValueSurvivesSigkill|PlayerPrefsTest\.TwoProcessesSavingDifferentKeysKeepBoth'
    desktop_only+='|PlayerPrefsTest\.AnotherCopyWritingMakesASaveWaitNotFail|PlayerPrefsTest\.TwoCopiesSavingOverAndOverNeverCorruptTheFile'
    desktop_only+='|PlayerPrefsTest\.AFileLockedOutrightLeavesTheGameInMemoryAndTheFileAlone'
    desktop_only+='|SoftwareWindow\.FollowsAResize|SoftwareWindow\.GetsOnlyWhatWasRedrawn'
    desktop_only+='|WallClockTest\.LocalTimeFollowsTheTimeZone|NetworkTest\.PingTimesAConnectToTheConfiguredLoopbackPort'
    desktop_only+='|UrlOpenerTest\.LauncherGetsTheUrlAsOneArgumentWithoutAShell|PlatformTest\.DefaultDataDirIsTheProgramsFolderInTheUserDataHome'
    desktop_only+='|Audio\.InitPicksTheDeviceOrTheNullBackend|AudioMixer\.MixesSafelyFromAnotherThread)$'
    # One at a time: every program under node has the same process id, so the tests' own
    # temporary names would meet.
    (cd build-emscripten/engine-tests && ctest --output-on-failure -j1 --timeout 600 -E "$desktop_only")
    echo "The browser test"
    node tests/web/browser_test.mjs "$out"
    ;;
  serve)
    exec node tests/web/serve.mjs "$out" "${BW_WEB_PORT:-8080}"
    ;;
esac
