# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages (cpack -G DEB in a build configured with
# HAZELNOOK_GAMES_LAYOUT=ON; ./hazelnook.sh package does all of it). Two
# packages hold exactly what `cmake --install` puts under /usr:
#
#   hazelnook        (this architecture)  the programs, launchers, desktop entry,
#                                         icons, metadata, manual pages
#   hazelnook-data   (all)                the data tree the generators wrote
#
# hazelnook depends on hazelnook-data of its own version. Its other
# dependencies are read from the programs by dpkg-shlibdeps, so a library the
# build links is named in the package without anyone typing it.
#
# Two packings from one commit give the same bytes: the archives' times come
# from SOURCE_DATE_EPOCH (which hazelnook.sh takes from the last commit), and
# every staged file gets that time and loses the compiler's note
# (cmake/package-staged.cmake) before it is packed.
set(HAZELNOOK_PACKAGE_MAINTAINER "The Hazelnook developers <hazelnook@example.org>"
    CACHE STRING "Maintainer field of the Debian packages")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hazelnook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hazelnook developers")
set(CPACK_PACKAGE_CONTACT ${HAZELNOOK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_HOMEPAGE_URL ${HAZELNOOK_HOMEPAGE})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The installation is staged with DESTDIR, so that the desktop entry names
# the launcher by its real path (/usr/games/hazelnook).
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package-staged.cmake)
set(CPACK_HAZELNOOK_STRIP ${CMAKE_STRIP})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})

# A package per install() component; the game's names the data's with its version.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(game_description
    "Pairs of nuts, ice blocks and squirrels fall into the six columns of a hazel
tree. Once at rest the squirrels act by themselves: they eat nuts, meet and
merge, and ice crushes a squirrel lying on its side. Six ice blocks in a row
clear. A combo gauge multiplies the points, and a calendar of four years
changes the season, the speed and the music, up to one of two endings.")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME hazelnook)
set(CPACK_DEBIAN_GAME_DESCRIPTION "falling-block puzzle with nuts, ice and hungry squirrels\n${game_description}")
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
# The font the kit letters its text in is a file, not a library: named here.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_DATA_PACKAGE_NAME hazelnook-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
    "falling-block puzzle with nuts, ice and hungry squirrels - data\n${game_description}\n\nThis package holds the game's pictures and sounds.")

include(CPack)
cpack_add_component(data)
cpack_add_component(game DEPENDS data)
