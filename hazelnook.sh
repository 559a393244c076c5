#!/usr/bin/env bash
# Build Hazelnook and play it, or build it and run the whole test suite.
#   ./hazelnook.sh play [game options]   install what is missing, build, start the game
#   ./hazelnook.sh test                  install what is missing, build, run every test
#   ./hazelnook.sh screens               build, then play the test replays and write contact
#                                        sheets of every screen to docs/screens/
#   ./hazelnook.sh fuzz [seconds] [target ...]
#   ./hazelnook.sh bench [bench options]  build, then measure frame cost, pacing, start-up,
#                                        memory, simulator and generator speed (tables)
#                                        build the fuzz targets with clang and run each
#                                        for a bounded time (fuzz/run.sh)
# On a fresh Debian 12 machine run it as root (it installs Debian packages);
# elsewhere the packages below must already be there.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${HAZELNOOK_BUILD_DIR:-$here/build}"
# Extra cmake options for the build, split on spaces
# (e.g. HAZELNOOK_CMAKE_OPTIONS="-DHAZELNOOK_SANITIZE=ON -DHAZELNOOK_GENERATE_DATA=OFF").
read -r -a cmake_options <<< "${HAZELNOOK_CMAKE_OPTIONS:-}"

# Debian packages the build, the generators and the tests need.
packages=(
  build-essential cmake pkg-config          # compiler and build
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev  # window, pictures, sound
  libsdl2-ttf-dev                           # the kit's lettering (DrawText)
  libmpg123-dev                             # music decoded while it plays
  libfreetype-dev fonts-dejavu-core         # lettering in the generated pictures and its font
  libpng-dev zlib1g-dev                     # writing the generated pictures
  libmp3lame-dev                            # encoding the generated music
  libgtest-dev                              # the test suite
  xvfb xauth                                # a display for tests on machines without one
)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing Debian packages: ${missing[*]} (run as root to install them)" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

build_all() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

# Runs a command with a display: the one we have, or a private Xvfb.
with_display() {
  if [ -n "${DISPLAY:-}" ] && [ -z "${CI:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1024x768x24" "$@"
  fi
}

command="${1:-}"
[ $# -gt 0 ] && shift
case "$command" in
  play)
    install_missing
    build_all
    cd "$here"   # key_config.ini, gameData/ and data/ live here
    exec "$build/hazelnook" "$@"
    ;;
  test)
    install_missing
    build_all
    cd "$here"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    with_display ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
    ;;
  screens)
    packages+=(python3 imagemagick)   # the sheets are put together by ImageMagick's montage
    install_missing
    build_all
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    with_display python3 "$here/tools/screens/make_screens.py" "$build" "$here/docs/screens"
    ;;
  fuzz)
    exec "$here/fuzz/run.sh" "$@"
    ;;
  bench)
    install_missing
    build_all
    cd "$here"
    # The present shim times every frame from outside the game.
    cc -O2 -shared -fPIC $(sdl2-config --cflags) -o "$build/present-shim.so" \
      "${HAZELNOOK_PRESENT_SHIM_SOURCE:-$here/../shared/tools/present-shim.c}" -ldl
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    with_display "$build/bench/hazelnook-bench" --shim "$build/present-shim.so" --assets "$@"
    ;;
  *)
    echo "usage: $0 play [game options] | test | screens | fuzz [seconds] [target ...] | bench [bench options]" >&2
    exit 2
    ;;
esac
