#!/usr/bin/env bash
# Build Hazelnook and play it, or build it and run the whole test suite.
#   ./hazelnook.sh play [game options]   install what is missing, build, start the game
#   ./hazelnook.sh test                  install what is missing, build, run every test
#   ./hazelnook.sh screens [sheet ...]   build, then play the test replays and write contact
#                                        sheets of every screen (or of the sheets named) to docs/screens/
#   ./hazelnook.sh fuzz [seconds] [target ...]
#                                        build the fuzz targets with clang and run each
#                                        for a bounded time (fuzz/run.sh)
#   ./hazelnook.sh bench [bench options]  build, then measure frame cost, pacing, start-up,
#                                        memory, simulator and generator speed (tables;
#                                        --write docs/performance.md writes the page too)
#   ./hazelnook.sh package               a release build, then the Debian package
#                                        build-package/hazelnook_VERSION_ARCH.deb,
#                                        checked with lintian and appstreamcli
#   ./hazelnook.sh package-test          the package, then install it here, play a
#                                        replay with it and remove it (packaging/test-package.sh)
#   ./hazelnook.sh build-types [type ...] configure each build type (default: Debug, Release,
#                                        RelWithDebInfo, MinSizeRel) and build the game's
#                                        programs in it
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
  libpng-dev zlib1g-dev                     # writing the generated pictures, reading the game's
  libmp3lame-dev                            # encoding the generated music
  libgtest-dev                              # the test suite
  nlohmann-json3-dev                        # the bench reads the simulator's JSON state dump
  xvfb xauth                                # a display for tests on machines without one
)
# And those that make and check the Debian package.
package_tools=(
  dpkg-dev file                             # dpkg-shlibdeps: the package's dependencies
  lintian                                   # Debian's checks of the package
  appstream                                 # appstreamcli: checks the store metadata
)

install_missing() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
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

# Our scripts stop on a warning (a packager's plain build only shows it).
build_all() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAZELNOOK_WERROR=ON \
    ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

# The Debian package, from a release build of its own laid out as Debian
# installs games; its path is left in $deb.
package_build="${HAZELNOOK_PACKAGE_BUILD_DIR:-$here/build-package}"
build_package() {
  # Debian's own compiler and linker flags (hardening), as a Debian build uses them.
  local cflags cxxflags ldflags
  cflags="$(cd "$here" && dpkg-buildflags --get CFLAGS) $(cd "$here" && dpkg-buildflags --get CPPFLAGS)"
  cxxflags="$(cd "$here" && dpkg-buildflags --get CXXFLAGS) $(cd "$here" && dpkg-buildflags --get CPPFLAGS)"
  ldflags="$(cd "$here" && dpkg-buildflags --get LDFLAGS)"
  cmake -S "$here" -B "$package_build" -DCMAKE_BUILD_TYPE=Release -DHAZELNOOK_WERROR=ON \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DHAZELNOOK_GAMES_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
  cmake --build "$package_build" -j"$(nproc)" --target hazelnook-install-files
  rm -f "$package_build"/hazelnook_*.deb
  (cd "$package_build" && cpack -G DEB >/dev/null)
  deb="$(ls "$package_build"/hazelnook_*.deb)"
  # The store metadata as installed, and the package as Debian checks it:
  # no errors, and no warning that packaging/lintian-kept does not explain.
  local unpacked="$package_build/unpacked"
  rm -rf "$unpacked"
  dpkg-deb -x "$deb" "$unpacked"
  appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >&2
  lintian --fail-on error "$deb" | tee "$package_build/lintian.txt" >&2
  local tag unexplained=0
  for tag in $(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' "$package_build/lintian.txt" | sort -u); do
    grep -q "^$tag\b" "$here/packaging/lintian-kept" && continue
    echo "lintian warns of $tag, which packaging/lintian-kept does not explain" >&2
    unexplained=1
  done
  [ "$unexplained" = 0 ] || exit 1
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
    with_display python3 "$here/tools/screens/make_screens.py" "$build" "$here/docs/screens" "$@"
    ;;
  fuzz)
    exec "$here/fuzz/run.sh" "$@"
    ;;
  bench)
    install_missing valgrind                # instructions per frame (callgrind)
    build_all
    cd "$here"
    # The present shim (bench/present_shim.c) times every frame from outside the game.
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    with_display "$build/bench/hazelnook-bench" --shim "$build/bench/present-shim.so" --assets "$@"
    ;;
  package)
    install_missing "${package_tools[@]}"
    build_package
    echo "$deb"
    ;;
  package-test)
    install_missing "${package_tools[@]}"
    build_package
    "$here/packaging/test-package.sh" "$deb" "$@"
    ;;
  build-types)
    # Each build type configures and builds the game's programs, warnings
    # stopping it (a build folder per type, below build-types/).
    install_missing
    types=("$@")
    [ ${#types[@]} -gt 0 ] || types=(Debug Release RelWithDebInfo MinSizeRel)
    for type in "${types[@]}"; do
      echo "== $type"
      cmake -S "$here" -B "$here/build-types/$type" -DCMAKE_BUILD_TYPE="$type" -DHAZELNOOK_WERROR=ON \
        -DHAZELNOOK_GENERATE_DATA=OFF ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
      cmake --build "$here/build-types/$type" -j"$(nproc)" --target hazelnook hazelnook-setup hazelnook-sim hazelnook-bot hazelnook-soak
    done
    ;;
  *)
    echo "usage: $0 play [game options] | test | screens | fuzz [seconds] [target ...] | bench [bench options]" \
         "| package | package-test [replay] | build-types [type ...]" >&2
    exit 2
    ;;
esac
