# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Run by cpack between staging the installation and packing it: the staged
# tree is made the same on every packing of one commit. Each program loses the
# .comment section (the compiler's and libraries' version notes, which tell
# nothing to a player), and every file and folder takes the time of
# SOURCE_DATE_EPOCH.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is not set: the package would carry the time of packing")
endif()
set(stamp "@$ENV{SOURCE_DATE_EPOCH}")
set(strip "${CPACK_HAZELNOOK_STRIP}")

file(GLOB_RECURSE staged LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
set(count 0)
foreach(path ${staged})
  if(IS_SYMLINK "${path}" OR IS_DIRECTORY "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")  # an ELF program
    execute_process(COMMAND "${strip}" --remove-section=.comment "${path}" COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR count "${count} + 1")
  endif()
endforeach()
execute_process(COMMAND touch --no-dereference --date=${stamp} ${staged} "${CPACK_TEMPORARY_DIRECTORY}"
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Staged for packing: ${count} programs without .comment, every file dated ${stamp}")
