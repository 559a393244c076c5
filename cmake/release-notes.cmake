# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The store metadata's <release> elements, newest first, read from a Debian
# changelog: each entry's version, the day of its trailer line, and its
# bullets as the items of a list.
#
#   hazelnook (1.0.0) unstable; urgency=medium
#
#     * The first release: ...
#       (a bullet goes on in lines indented further)
#
#    -- Name <mail>  Tue, 15 Dec 2026 17:30:00 +0000
function(HazelnookReleaseNotes changelog out_var)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  file(STRINGS ${changelog} lines)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
  set(releases "")
  set(version "")
  set(items "")
  set(item "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^[a-z0-9.+-]+ \\(([^)]+)\\)")
      set(version ${CMAKE_MATCH_1})
      set(items "")
      set(item "")
    elseif(line MATCHES "^  \\* (.*)$")
      list(APPEND items "${item}")
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    +(.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- .*  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
      list(APPEND items "${item}")
      set(day ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_3})
      list(FIND months ${CMAKE_MATCH_2} month)
      if(version STREQUAL "" OR month EQUAL -1)
        message(FATAL_ERROR "${changelog}: cannot read the entry that ends with: ${line}")
      endif()
      math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
      string(LENGTH "${month}" digits)
      if(digits EQUAL 1)
        set(month "0${month}")
      endif()
      string(LENGTH "${day}" digits)
      if(digits EQUAL 1)
        set(day "0${day}")
      endif()
      string(APPEND releases "    <release version=\"${version}\" date=\"${year}-${month}-${day}\">\n"
                             "      <description>\n        <ul>\n")
      foreach(text IN LISTS items)
        if(NOT text STREQUAL "")
          string(REPLACE "&" "&amp;" text "${text}")
          string(REPLACE "<" "&lt;" text "${text}")
          string(REPLACE ">" "&gt;" text "${text}")
          string(APPEND releases "          <li>${text}</li>\n")
        endif()
      endforeach()
      string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
      set(version "")
      set(item "")
    endif()
  endforeach()
  if(releases STREQUAL "")
    message(FATAL_ERROR "${changelog}: no entry read")
  endif()
  set(${out_var} "${releases}" PARENT_SCOPE)
endfunction()
