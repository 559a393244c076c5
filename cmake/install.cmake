# Installing like a Linux game (cmake --install BUILD [--prefix P]):
#
#   P/bin/hazelnook                          the launcher (a shell script)
#   P/bin/hazelnook-setup                    the same launcher for the setup program
#   P/libexec/hazelnook/hazelnook            the game itself
#   P/libexec/hazelnook/hazelnook-setup      the setup program (keys, sound, screen)
#   P/share/hazelnook/gameData/...           the picture and sound tree
#   P/share/hazelnook/key_config.ini         the default key bindings
#   P/share/applications/hazelnook.desktop   the desktop entry
#   P/share/icons/hicolor/NxN/apps/hazelnook.png
#
# The launcher runs the game in the player's data folder
# ($XDG_DATA_HOME/hazelnook, by default ~/.local/share/hazelnook), so that its
# files are written there and never into P. It finds the game and the data
# relative to its own place, so the whole tree may be moved (or staged with
# DESTDIR) as one.
include(GNUInstallDirs)

set(HAZELNOOK_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/hazelnook)
set(HAZELNOOK_INSTALL_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/hazelnook)

# The launcher, with the ways from bin/ to the game and to the shared data.
file(RELATIVE_PATH HAZELNOOK_LAUNCHER_TO_PROGRAM /root/${CMAKE_INSTALL_BINDIR}
     /root/${HAZELNOOK_INSTALL_PROGRAM_DIR}/hazelnook)
file(RELATIVE_PATH HAZELNOOK_LAUNCHER_TO_SHARE /root/${CMAKE_INSTALL_BINDIR} /root/${HAZELNOOK_INSTALL_SHARE_DIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/hazelnook-launcher.sh.in ${CMAKE_BINARY_DIR}/install/hazelnook @ONLY)
# The setup program runs in the same folder (it writes the key_config.ini the game reads).
set(launcher_to_game ${HAZELNOOK_LAUNCHER_TO_PROGRAM})
set(HAZELNOOK_LAUNCHER_TO_PROGRAM ${launcher_to_game}-setup)
configure_file(${CMAKE_CURRENT_LIST_DIR}/hazelnook-launcher.sh.in ${CMAKE_BINARY_DIR}/install/hazelnook-setup @ONLY)
set(HAZELNOOK_LAUNCHER_TO_PROGRAM ${launcher_to_game})

# Icons drawn at build time.
set(HAZELNOOK_ICON_SIZES 48 64 128 256)
set(icon_files "")
if(TARGET hazelnook-genicon)
  foreach(size ${HAZELNOOK_ICON_SIZES})
    set(icon ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}/hazelnook.png)
    add_custom_command(
      OUTPUT ${icon}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/install/icons/${size}x${size}
      COMMAND hazelnook-genicon ${icon} ${size}
      DEPENDS hazelnook-genicon
      COMMENT "Drawing the ${size} x ${size} icon"
      VERBATIM)
    list(APPEND icon_files ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(icons ALL DEPENDS ${icon_files})
endif()

install(TARGETS hazelnook RUNTIME DESTINATION ${HAZELNOOK_INSTALL_PROGRAM_DIR})
install(TARGETS hazelnook-setup RUNTIME DESTINATION ${HAZELNOOK_INSTALL_PROGRAM_DIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/hazelnook DESTINATION ${CMAKE_INSTALL_BINDIR})
install(PROGRAMS ${CMAKE_BINARY_DIR}/install/hazelnook-setup DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/key_config.ini DESTINATION ${HAZELNOOK_INSTALL_SHARE_DIR})
# The data tree as the build wrote it, without the build's stamps and the
# review contact sheet.
if(NOT HAZELNOOK_DATA_DIR)
  set(HAZELNOOK_DATA_DIR ${CMAKE_SOURCE_DIR}/gameData)
endif()
install(DIRECTORY ${HAZELNOOK_DATA_DIR}/ DESTINATION ${HAZELNOOK_INSTALL_SHARE_DIR}/gameData
        PATTERN ".*" EXCLUDE
        PATTERN "contact-sheet.png" EXCLUDE)

# The desktop entry names the launchers by their installed paths, known only at
# install time (cmake --install --prefix may choose it then).
install(CODE "
  set(exec \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/hazelnook\")
  file(READ \"${CMAKE_CURRENT_LIST_DIR}/hazelnook.desktop.in\" entry)
  string(REPLACE \"@HAZELNOOK_DESKTOP_EXEC@\" \"\\\"\${exec}\\\"\" entry \"\${entry}\")
  string(REPLACE \"@HAZELNOOK_DESKTOP_SETUP_EXEC@\" \"\\\"\${exec}-setup\\\"\" entry \"\${entry}\")
  set(target \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/hazelnook.desktop\")
  message(STATUS \"Installing: \${target}\")
  file(WRITE \"\${target}\" \"\${entry}\")
")

# The install test runs the programs installed from this build.
if(TARGET install_test)
  add_dependencies(install_test hazelnook hazelnook-setup)
  if(TARGET icons)
    add_dependencies(install_test icons)
  endif()
  if(TARGET assets)
    add_dependencies(install_test assets)
  endif()
endif()
