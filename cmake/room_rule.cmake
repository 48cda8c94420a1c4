# SPDX-FileCopyrightText: 2026 Intersección Inversa developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The arrows between rooms. Each room (a folder of source, one library target) names the
# rooms its files may include; configuring refuses an include of any other, naming the
# file and the header, so the arrows point the way docs/design.md draws them. A change to
# any file of the room configures again, so the rule holds at every build.
function(room_may_include)
  file(RELATIVE_PATH room ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([^\"]*)\".*" "\\1" header "${line}")
      get_filename_component(from "${header}" DIRECTORY)
      if(from AND NOT from STREQUAL room AND NOT from IN_LIST ARGN)
        message(FATAL_ERROR
          "${file} includes ${header}: the room ${room} may include only ${ARGN}")
      endif()
    endforeach()
  endforeach()
endfunction()
