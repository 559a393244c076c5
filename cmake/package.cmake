# The Debian package (cpack -G DEB in a build configured with
# HAZELNOOK_GAMES_LAYOUT=ON; ./hazelnook.sh package does all of it). It holds
# exactly what `cmake --install` puts under /usr. Its dependencies are read
# from the programs by dpkg-shlibdeps, so a library the build links is named
# in the package without anyone typing it.
set(HAZELNOOK_PACKAGE_MAINTAINER "The Hazelnook developers <hazelnook@example.org>"
    CACHE STRING "Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hazelnook)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Hazelnook developers")
set(CPACK_PACKAGE_CONTACT ${HAZELNOOK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-block puzzle with nuts, ice and hungry squirrels")
set(CPACK_PACKAGE_DESCRIPTION
    "Pairs of nuts, ice blocks and squirrels fall into the six columns of a hazel
tree. Once at rest the squirrels act by themselves: they eat nuts, meet and
merge, and ice crushes a squirrel lying on its side. Six ice blocks in a row
clear. A combo gauge multiplies the points, and a calendar of four years
changes the season, the speed and the music, up to one of two endings.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The installation is staged with DESTDIR, so that the desktop entry names
# the launcher by its real path (/usr/games/hazelnook).
set(CPACK_SET_DESTDIR ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries come from dpkg-shlibdeps; the font the kit letters its text in
# is a file, not a library, so it is named here.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
include(CPack)
