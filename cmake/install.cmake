# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing like a Linux game (cmake --install BUILD [--prefix P]). Two
# layouts; the default suits a prefix of one's own (~/.local, /usr/local):
#
#   default                          HAZELNOOK_GAMES_LAYOUT=ON (the Debian package)
#   P/bin/hazelnook                  P/games/hazelnook                     the launcher
#   P/bin/hazelnook-setup            P/games/hazelnook-setup               the same launcher for the setup program
#   P/libexec/hazelnook/hazelnook    P/lib/games/hazelnook/hazelnook       the game itself
#   P/libexec/hazelnook/hazelnook-setup  P/lib/games/hazelnook/hazelnook-setup  the setup program (keys, sound, screen)
#   P/share/hazelnook/               P/share/games/hazelnook/              data tree, key_config.ini
#
# and in both:
#
#   P/share/applications/org.hazelnook.hazelnook.desktop   the desktop entry
#   P/share/icons/hicolor/NxN/apps/hazelnook.png      the icons
#   P/share/metainfo/org.hazelnook.hazelnook.metainfo.xml   what software centres show
#   P/share/man/man6/<program>.6.gz                   a manual page for every page in packaging/man/
#   P/share/doc/hazelnook/copyright, changelog.gz
#   P/share/doc/hazelnook-data/copyright, changelog.gz
#
# Two install components, one for each Debian package: `data` is the data
# tree and its documents, `game` all the rest (cmake --install without
# --component installs both).
#
# The launcher runs the game in the player's data folder
# ($XDG_DATA_HOME/hazelnook, by default ~/.local/share/hazelnook), so that its
# files are written there and never into P. It finds the game and the data
# relative to its own place, so the whole tree may be moved (or staged with
# DESTDIR) as one.
#
# Whatever the installation needs and the build has not made yet (the data
# tree, the icons, the packed manual pages) is made at install time, so
# `cmake --install` works from a build of the game alone.
include(GNUInstallDirs)
# Folders made by the installation are 0755 whatever the umask, as a package wants them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

option(HAZELNOOK_GAMES_LAYOUT "Install as Debian installs games: games/, lib/games/hazelnook, share/games/hazelnook" OFF)
if(HAZELNOOK_GAMES_LAYOUT)
  set(HAZELNOOK_INSTALL_BIN_DIR games)
  set(HAZELNOOK_INSTALL_PROGRAM_DIR lib/games/hazelnook)
  set(HAZELNOOK_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/games/hazelnook)
else()
  set(HAZELNOOK_INSTALL_BIN_DIR ${CMAKE_INSTALL_BINDIR})
  set(HAZELNOOK_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/hazelnook)
  set(HAZELNOOK_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/hazelnook)
endif()
set(HAZELNOOK_INSTALL_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/hazelnook)
# One name for the game in software centres, its metadata and its desktop entry.
set(HAZELNOOK_APPSTREAM_ID org.hazelnook.hazelnook)
set(HAZELNOOK_DESKTOP_ENTRY ${HAZELNOOK_APPSTREAM_ID}.desktop)
# Where players read about the game: the metadata's homepage and the packages'
# Homepage field. A placeholder until the maintainer sets the real one.
set(HAZELNOOK_HOMEPAGE "https://hazelnook.example.org/" CACHE STRING
    "The game's homepage (with a trailing /); the store metadata's screenshots are below it, in screens/")
set(HAZELNOOK_INSTALL_STAGE ${CMAKE_BINARY_DIR}/install)

# The launcher, with the ways from its folder to the game and to the shared data.
file(RELATIVE_PATH HAZELNOOK_LAUNCHER_TO_PROGRAM /root/${HAZELNOOK_INSTALL_BIN_DIR}
     /root/${HAZELNOOK_INSTALL_PROGRAM_DIR}/hazelnook)
file(RELATIVE_PATH HAZELNOOK_LAUNCHER_TO_SHARE /root/${HAZELNOOK_INSTALL_BIN_DIR} /root/${HAZELNOOK_INSTALL_SHARE_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/hazelnook-launcher.sh.in ${HAZELNOOK_INSTALL_STAGE}/hazelnook @ONLY)
# The setup program runs in the same folder (it writes the key_config.ini the game reads).
set(launcher_to_game ${HAZELNOOK_LAUNCHER_TO_PROGRAM})
set(HAZELNOOK_LAUNCHER_TO_PROGRAM ${launcher_to_game}-setup)
configure_file(${CMAKE_CURRENT_LIST_DIR}/hazelnook-launcher.sh.in ${HAZELNOOK_INSTALL_STAGE}/hazelnook-setup @ONLY)
set(HAZELNOOK_LAUNCHER_TO_PROGRAM ${launcher_to_game})

# What software centres show, with this version and its date, and the
# release notes of every version packaging/changelog tells of.
include(${CMAKE_CURRENT_LIST_DIR}/release-notes.cmake)
HazelnookReleaseNotes(${CMAKE_SOURCE_DIR}/packaging/changelog HAZELNOOK_RELEASES)
if(NOT HAZELNOOK_RELEASES MATCHES "^    <release version=\"${PROJECT_VERSION}\" date=\"${HAZELNOOK_RELEASE_DATE}\"")
  message(FATAL_ERROR "packaging/changelog: the newest entry is not version ${PROJECT_VERSION} "
                      "of ${HAZELNOOK_RELEASE_DATE} (CMakeLists.txt)")
endif()
configure_file(${CMAKE_SOURCE_DIR}/packaging/hazelnook.metainfo.xml.in
               ${HAZELNOOK_INSTALL_STAGE}/${HAZELNOOK_APPSTREAM_ID}.metainfo.xml @ONLY)

# Files made by the build for the installation; `hazelnook-install-files`
# makes them all.
set(install_files "")

# Icons drawn at build time.
set(HAZELNOOK_ICON_SIZES 48 64 128 256)
set(icon_files "")
if(TARGET hazelnook-genicon)
  foreach(size ${HAZELNOOK_ICON_SIZES})
    set(icon ${HAZELNOOK_INSTALL_STAGE}/icons/${size}x${size}/hazelnook.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${HAZELNOOK_INSTALL_STAGE}/icons/${size}x${size}
      COMMAND hazelnook-genicon ${icon} ${size}
      DEPENDS hazelnook-genicon
      COMMENT "Drawing the ${size} x ${size} icon"
      VERBATIM)
    list(APPEND icon_files ${icon})
  endforeach()
  add_custom_target(icons ALL DEPENDS ${icon_files})
  list(APPEND install_files icons)
endif()

# Manual pages: every packaging/man/<program>.6, packed as Debian wants them
# (gzip -n: no name or time stamp inside, so the package is reproducible).
file(GLOB HAZELNOOK_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/*.6)
set(packed_pages "")
string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-0?([0-9]+)-" release_date_parts ${HAZELNOOK_RELEASE_DATE})
set(month_names January February March April May June July August September October November December)
math(EXPR release_month_index "${CMAKE_MATCH_2} - 1")
set(release_year ${CMAKE_MATCH_1})
list(GET month_names ${release_month_index} release_month_name)
set(HAZELNOOK_RELEASE_MONTH "${release_month_name} ${release_year}")
set(HAZELNOOK_INSTALLED_SHARE ${CMAKE_INSTALL_PREFIX}/${HAZELNOOK_INSTALL_SHARE_DIR})
foreach(page ${HAZELNOOK_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  # The page with the version, its month and the installed folders filled in.
  configure_file(${page} ${HAZELNOOK_INSTALL_STAGE}/man/${name} @ONLY)
  set(packed ${HAZELNOOK_INSTALL_STAGE}/man/${name}.gz)
  add_custom_command(
    OUTPUT ${packed}
    COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${HAZELNOOK_INSTALL_STAGE}/man/${name} ${packed}
    DEPENDS ${HAZELNOOK_INSTALL_STAGE}/man/${name}
    COMMENT "Packing the manual page ${name}"
    VERBATIM)
  list(APPEND packed_pages ${packed})
endforeach()
set(packed_changelog ${HAZELNOOK_INSTALL_STAGE}/doc/changelog.gz)
add_custom_command(
  OUTPUT ${packed_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${HAZELNOOK_INSTALL_STAGE}/doc
  COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/packaging/changelog ${packed_changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Packing the changelog"
  VERBATIM)
add_custom_target(packed-docs ALL DEPENDS ${packed_pages} ${packed_changelog})
list(APPEND install_files packed-docs)
add_custom_target(hazelnook-install-files DEPENDS hazelnook hazelnook-setup ${install_files})
# The data tree too, in a build that writes it: a packaging build then shows
# the generators' progress where it builds this target.
if(TARGET assets)
  add_dependencies(hazelnook-install-files assets)
endif()

# First of all at install time, what the installation needs is brought up to
# date: the programs, icons and manual pages (`hazelnook-install-files`, after
# building the game alone or nothing at all), and the data tree when it is
# missing (in a build that leaves it to another one, or a fresh clone that
# never wrote it). Installing and packing therefore build only that, not
# everything (the tests are not installed).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
if(NOT HAZELNOOK_DATA_DIR)
  set(HAZELNOOK_DATA_DIR ${CMAKE_SOURCE_DIR}/gameData)
endif()
set(missing_data_code "")
foreach(generated "genimages:images:" "gensounds:sounds:--quiet")
  string(REPLACE ":" ";" generated "${generated}")
  list(GET generated 0 generator)
  list(GET generated 1 stamp)
  list(GET generated 2 quiet)
  if(TARGET hazelnook-${generator})
    string(APPEND missing_data_code "
      if(NOT EXISTS \"${HAZELNOOK_DATA_DIR}/.${stamp}-built\")
        message(STATUS \"No ${stamp} in ${HAZELNOOK_DATA_DIR} yet: hazelnook-${generator} makes them\")
        execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target hazelnook-${generator}
                        COMMAND_ERROR_IS_FATAL ANY)
        execute_process(COMMAND \"$<TARGET_FILE:hazelnook-${generator}>\" \"${HAZELNOOK_DATA_DIR}\" ${quiet}
                        COMMAND_ERROR_IS_FATAL ANY)
        file(TOUCH \"${HAZELNOOK_DATA_DIR}/.${stamp}-built\")
      endif()")
  endif()
endforeach()
install(CODE "
  execute_process(COMMAND \"${CMAKE_COMMAND}\" --build \"${CMAKE_BINARY_DIR}\" --target hazelnook-install-files
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
" COMPONENT game)
install(CODE "${missing_data_code}" COMPONENT data)

# The programs beside each other, each started by its launcher.
install(TARGETS hazelnook hazelnook-setup RUNTIME DESTINATION ${HAZELNOOK_INSTALL_PROGRAM_DIR} COMPONENT game)
install(PROGRAMS ${HAZELNOOK_INSTALL_STAGE}/hazelnook ${HAZELNOOK_INSTALL_STAGE}/hazelnook-setup
        DESTINATION ${HAZELNOOK_INSTALL_BIN_DIR} COMPONENT game)

foreach(icon ${icon_files})
  get_filename_component(size_folder ${icon} DIRECTORY)
  get_filename_component(size_folder ${size_folder} NAME)
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size_folder}/apps COMPONENT game)
endforeach()
install(FILES ${packed_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/key_config.ini DESTINATION ${HAZELNOOK_INSTALL_SHARE_DIR} COMPONENT game)
# The data tree as the build wrote it, without the build's stamps and the
# review contact sheet.
install(DIRECTORY ${HAZELNOOK_DATA_DIR}/ DESTINATION ${HAZELNOOK_INSTALL_SHARE_DIR}/gameData COMPONENT data
        PATTERN ".*" EXCLUDE
        PATTERN "contact-sheet.png" EXCLUDE)

install(FILES ${HAZELNOOK_INSTALL_STAGE}/${HAZELNOOK_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)
# Each package carries the copyright and the changelog in its own folder, as Debian wants.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${packed_changelog} DESTINATION ${HAZELNOOK_INSTALL_DOC_DIR}
        COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${packed_changelog} DESTINATION ${HAZELNOOK_INSTALL_DOC_DIR}-data
        COMPONENT data)

# The desktop entry names the programs by their installed paths, known only
# at install time (cmake --install --prefix may choose it then):
# @HAZELNOOK_DESKTOP_EXEC@ is the launcher, quoted; @HAZELNOOK_DESKTOP_BIN_DIR@
# the folder it is in, for the entry's other programs.
install(CODE "
  set(bin_dir \"\${CMAKE_INSTALL_PREFIX}/${HAZELNOOK_INSTALL_BIN_DIR}\")
  file(READ \"${CMAKE_CURRENT_LIST_DIR}/hazelnook.desktop.in\" entry)
  string(REPLACE \"@HAZELNOOK_DESKTOP_EXEC@\" \"\\\"\${bin_dir}/hazelnook\\\"\" entry \"\${entry}\")
  string(REPLACE \"@HAZELNOOK_DESKTOP_BIN_DIR@\" \"\${bin_dir}\" entry \"\${entry}\")
  string(REPLACE \"@HAZELNOOK_DESKTOP_SETUP_EXEC@\" \"\\\"\${bin_dir}/hazelnook-setup\\\"\" entry \"\${entry}\")
  set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/${HAZELNOOK_DESKTOP_ENTRY}\")
  message(STATUS \"Installing: \${target}\")
  file(WRITE \"\${target}\" \"\${entry}\")
" COMPONENT game)

# The install test runs the programs installed from this build.
if(TARGET install_test)
  add_dependencies(install_test hazelnook-install-files)
  if(TARGET assets)
    add_dependencies(install_test assets)
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
