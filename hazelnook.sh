#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Build Hazelnook and play it, or build it and run the whole test suite.
#   ./hazelnook.sh play [game options]   install what is missing, build, start the game
#   ./hazelnook.sh test                  install what is missing, build, run every test
#                                        (the page's tests too: the game for the browser is built)
#   ./hazelnook.sh web                   install what is missing, build the game for a web
#                                        browser into build-web/site/ and serve it on
#                                        http://127.0.0.1:8080/ (the next free port if taken)
#   ./hazelnook.sh screens [sheet ...]   build, then play the test replays and write contact
#                                        sheets of every screen (or of the sheets named) to docs/screens/
#   ./hazelnook.sh fuzz [seconds] [target ...]
#                                        build the fuzz targets with clang and run each
#                                        for a bounded time (fuzz/run.sh)
#   ./hazelnook.sh bench [bench options]  build, then measure frame cost, pacing, start-up,
#                                        memory, simulator and generator speed (tables;
#                                        --write docs/performance.md writes the page too)
#   ./hazelnook.sh package               a release build, then the Debian packages
#                                        build-package/hazelnook_VERSION_ARCH.deb and
#                                        hazelnook-data_VERSION_all.deb, checked with
#                                        lintian, appstreamcli and desktop-file-validate
#   ./hazelnook.sh package-test          the packages, then install them here, play a
#                                        replay with them and remove them (packaging/test-package.sh)
#   ./hazelnook.sh build-types [type ...] configure each build type (default: Debug, Release,
#                                        RelWithDebInfo, MinSizeRel) and build the game's
#                                        programs in it
# On a fresh Debian 12 machine it installs the Debian packages below that are
# missing, with sudo when not run as root; elsewhere they must already be there.
# The game itself is never run as root's: run the script as yourself.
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
  x11-utils                                 # xprop: the tests read the window's icon
)
# And those that make and check the Debian package.
package_tools=(
  dpkg-dev file                             # dpkg-shlibdeps: the package's dependencies
  lintian                                   # Debian's checks of the package
  appstream                                 # appstreamcli: checks the store metadata
  desktop-file-utils                        # desktop-file-validate: checks the desktop entry
)

# And those that build the game for a web browser and test its page.
web_packages=(
  clang-16 lld-16 llvm-16                   # the compiler and linker for WebAssembly (wasm32-wasi)
  wasi-libc libc++-16-dev-wasm32 libc++abi-16-dev-wasm32 libclang-rt-16-dev-wasm32
  python3                                   # the page's key table, the server, the page's tests
  chromium                                  # the page's tests, headless
)

install_missing() {
  local missing=()
  for p in "${packages[@]}" "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  # Only installing needs root: an ordinary user is asked for sudo's password.
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing Debian packages: ${missing[*]} (install them as root, or install sudo)" >&2
      exit 1
    fi
    as_root=(sudo)
  fi
  echo "Installing: ${missing[*]}${as_root[*]:+ (with sudo)}"
  ${as_root[@]+"${as_root[@]}"} apt-get update -qq
  ${as_root[@]+"${as_root[@]}"} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
}

# Our scripts stop on a warning (a packager's plain build only shows it).
build_all() {
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAZELNOOK_WERROR=ON \
    ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
  cmake --build "$build" -j"$(nproc)"
}

# The Debian packages, from a release build of its own laid out as Debian
# installs games; their paths are left in $debs (the game's first, then its data).
package_build="${HAZELNOOK_PACKAGE_BUILD_DIR:-$here/build-package}"
# The time the packages carry: the last commit's, or outside git the newest
# changelog entry's. Two packings of one commit give the same bytes.
source_date_epoch() {
  git -C "$here" log -1 --format=%ct 2>/dev/null ||
    dpkg-parsechangelog -l "$here/packaging/changelog" -S Timestamp
}
build_package() {
  export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(source_date_epoch)}"
  # Debian's own compiler and linker flags, as a Debian build uses them, with
  # every hardening (bindnow: the programs are linked with -z now). Neither the
  # source folder nor the build folder is written into the programs.
  export DEB_BUILD_MAINT_OPTIONS="${DEB_BUILD_MAINT_OPTIONS:-hardening=+all}"
  local cflags cxxflags ldflags maps
  maps="-ffile-prefix-map=$here=. -ffile-prefix-map=$package_build=build"
  cflags="$(cd "$here" && dpkg-buildflags --get CFLAGS) $(cd "$here" && dpkg-buildflags --get CPPFLAGS) $maps"
  cxxflags="$(cd "$here" && dpkg-buildflags --get CXXFLAGS) $(cd "$here" && dpkg-buildflags --get CPPFLAGS) $maps"
  ldflags="$(cd "$here" && dpkg-buildflags --get LDFLAGS)"
  echo "== configuring the release build in $package_build (dated $(date -u -d "@$SOURCE_DATE_EPOCH" +%F\ %T))"
  cmake -S "$here" -B "$package_build" -DCMAKE_BUILD_TYPE=Release -DHAZELNOOK_WERROR=ON \
    -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" \
    -DHAZELNOOK_GAMES_LAYOUT=ON -DCMAKE_INSTALL_PREFIX=/usr ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
  echo "== building the programs, icons, manual pages and the data tree"
  cmake --build "$package_build" -j"$(nproc)" --target hazelnook-install-files
  echo "== packing"
  rm -f "$package_build"/hazelnook*.deb
  (cd "$package_build" && cpack -G DEB) | sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p'
  debs=("$package_build"/hazelnook_*.deb "$package_build"/hazelnook-data_*.deb)
  # HAZELNOOK_PACKAGE_CHECKS=0 packs without the checks (a second packing
  # that is only compared with the first, checked one).
  [ "${HAZELNOOK_PACKAGE_CHECKS:-1}" = 0 ] || check_package
}
check_package() {
  # The store metadata and the desktop entry as installed, and the packages
  # as Debian checks them (pedantic, with its notes): no errors, and no
  # warning, pedantic tag or note that packaging/lintian-kept does not explain.
  echo "== checking with appstreamcli, desktop-file-validate and lintian"
  local unpacked="$package_build/unpacked" deb
  rm -rf "$unpacked"
  for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$unpacked"; done
  appstreamcli validate --no-net "$unpacked"/usr/share/metainfo/*.metainfo.xml >&2
  desktop-file-validate "$unpacked"/usr/share/applications/*.desktop >&2
  lintian --pedantic --display-info --fail-on error "${debs[@]}" | tee "$package_build/lintian.txt" >&2
  local tag unexplained=0
  for tag in $(sed -n 's/^[WPI]: [^ ]*: \([^ ]*\).*/\1/p' "$package_build/lintian.txt" | sort -u); do
    grep -q "^$tag\b" "$here/packaging/lintian-kept" && continue
    echo "lintian warns of $tag, which packaging/lintian-kept does not explain" >&2
    unexplained=1
  done
  [ "$unexplained" = 0 ] || exit 1
}

# The game for a web browser in build-web/site/ (cmake/web): the module built
# once at -O2, the page, and the data tree packed by the desktop build's packer.
web_build="${HAZELNOOK_WEB_BUILD_DIR:-$here/build-web}"
build_web() {
  cmake --build "$build" -j"$(nproc)" --target hazelnook-pack $(cmake --build "$build" --target help | grep -w assets >/dev/null && echo assets)
  cmake -S "$here/cmake/web" -B "$web_build" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/web/wasm32-wasi.cmake" \
    -DHAZELNOOK_WERROR=ON -DHAZELNOOK_PACK="$build/tools/pack/hazelnook-pack" >/dev/null
  cmake --build "$web_build" -j"$(nproc)"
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
    # The game needs no root: run as root, it works, but its files are root's.
    [ "$(id -u)" -ne 0 ] ||
      echo "hazelnook.sh: playing as root; run the script as yourself (it asks sudo only to install packages)" >&2
    install_missing
    build_all
    cd "$here"   # key_config.ini, gameData/ and data/ live here
    exec "$build/hazelnook" "$@"
    ;;
  test)
    # HAZELNOOK_WEB_TESTS=0 leaves the web page out (CI's sanitizer run: the
    # page's module is not built by the desktop's compiler).
    if [ "${HAZELNOOK_WEB_TESTS:-1}" != 0 ]; then
      install_missing "${web_packages[@]}"
      cmake_options+=("-DHAZELNOOK_WEB_SITE=$web_build/site")
      build_all
      build_web
    else
      install_missing
      build_all
    fi
    cd "$here"
    export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
    with_display ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
    ;;
  web)
    install_missing "${web_packages[@]}"
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHAZELNOOK_WERROR=ON \
      ${cmake_options[@]+"${cmake_options[@]}"} >/dev/null
    build_web
    port=8080
    while ! python3 -c "import socket,sys; s=socket.socket(); s.bind(('127.0.0.1',$port))" 2>/dev/null; do
      port=$((port + 1))
    done
    echo "Hazelnook in a web browser: http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$web_build/site"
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
    printf '%s\n' "${debs[@]}"
    ;;
  package-test)
    install_missing "${package_tools[@]}"
    build_package
    "$here/packaging/test-package.sh" "${debs[@]}" "$@"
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
    echo "usage: $0 play [game options] | test | web | screens | fuzz [seconds] [target ...] | bench [bench options]" \
         "| package | package-test [replay] | build-types [type ...]" >&2
    exit 2
    ;;
esac
