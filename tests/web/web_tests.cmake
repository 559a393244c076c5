# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The page's tests: the game built for a web browser (cmake/web, into
# build-web/site) played in headless Chromium against the simulator and the
# desktop game. ./hazelnook.sh test builds the site and names it here.
set(HAZELNOOK_WEB_SITE "" CACHE PATH "The game's web site (build-web/site) for the page's tests; empty: none")
if(HAZELNOOK_WEB_SITE)
  add_test(NAME web_page_final_state
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/final_state_test.py ${HAZELNOOK_WEB_SITE}
                   $<TARGET_FILE:hazelnook-sim> game-over.txt story.txt)
  add_test(NAME web_page_screens
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/screens_test.py ${HAZELNOOK_WEB_SITE}
                   $<TARGET_FILE:hazelnook>)
  add_test(NAME web_page_files
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/page_files_test.py ${HAZELNOOK_WEB_SITE})
  add_test(NAME web_page_settings
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/settings_test.py ${HAZELNOOK_WEB_SITE})
  add_test(NAME web_page_late_data
           COMMAND python3 ${CMAKE_SOURCE_DIR}/tests/web/late_data_test.py ${HAZELNOOK_WEB_SITE}
                   $<TARGET_FILE:hazelnook-sim>)
  set_tests_properties(web_page_final_state web_page_screens web_page_files web_page_settings web_page_late_data
                       PROPERTIES
                       WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} TIMEOUT 1800 RUN_SERIAL TRUE)
endif()
