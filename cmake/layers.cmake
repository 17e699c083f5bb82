# The layers of docs/architecture.md, which the build holds every #include of the shipped sources
# to. Each line stands only on the lines below it: a file may include the headers of its own
# folder, of the folders of the lines below its own, and of the folders that share its library on
# its line (joined by "+"). So no deliverable includes another's headers (they are one line), and
# nothing shipped includes a folder that is not here, such as sandbox/ or tests/.
#
# Included, it makes the build check the sources whenever one changes, and fail on a refusal. Run
# as a script, it checks them (-DGSK_SOURCE_DIR=...), together with the includes planted with
# -DGSK_PLANT="file>included;..." as if those files held them as quoted includes.
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

set(GSK_LAYERS
  "launcher bridge webview coreui accountsdk"
  "common/qt/account+common/qt/consent+common/qt/skin"
  "platform/overlay"
  "platform/browser"
  "common/qt"
  "common/account"
  "platform/gamewindow platform/store platform/skin"
  "common/qt/engine common/qt/threads"
  "common/base"
  "platform/x11"
  "platform/os"
  # include/gsk: the C headers, which every folder may include
  "gsk")

# The folders whose sources are shipped, and the others that the sources could name.
set(GSK_LAYERED_FOLDERS launcher bridge webview coreui accountsdk common platform include)
set(GSK_PROJECT_FOLDERS ${GSK_LAYERED_FOLDERS} gsk sandbox tests bench tools examples)

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(sources)
  foreach(folder IN LISTS GSK_LAYERED_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${folder}/*.h"
         "${PROJECT_SOURCE_DIR}/${folder}/*.cpp" "${PROJECT_SOURCE_DIR}/${folder}/*.in")
    list(APPEND sources ${found})
  endforeach()
  set(stamp "${PROJECT_BINARY_DIR}/layers.checked")
  add_custom_command(
    OUTPUT "${stamp}"
    COMMAND "${CMAKE_COMMAND}" "-DGSK_SOURCE_DIR=${PROJECT_SOURCE_DIR}" -P
            "${CMAKE_CURRENT_LIST_FILE}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${sources} "${CMAKE_CURRENT_LIST_FILE}"
    COMMENT "Checking the includes against the layers"
    VERBATIM)
  add_custom_target(gsk_layers ALL DEPENDS "${stamp}")

  if(GSK_BUILD_SANDBOX)
    # The tree as it stands, which the build checked when it last changed.
    add_test(NAME layers_hold_in_the_tree
             COMMAND "${CMAKE_COMMAND}" "-DGSK_SOURCE_DIR=${PROJECT_SOURCE_DIR}" -P
                     "${CMAKE_CURRENT_LIST_FILE}")
    # Each a way across the layers, planted in the tree: upward, upward through a path relative to
    # the including file, between deliverables, and into the sandbox.
    set(plants
        "upward|platform/os/planted.cpp>common/base/log.h"
        "upward_relative|platform/os/planted.cpp>../../common/base/log.h"
        "between_deliverables|webview/planted.cpp>coreui/manage/planted.h"
        "into_the_sandbox|common/base/planted.h>sandbox/stage/stage.h")
    foreach(plant IN LISTS plants)
      string(REPLACE "|" ";" parts "${plant}")
      list(GET parts 0 name)
      list(GET parts 1 planted)
      string(REPLACE ">" ": #include \"" expected "${planted}\" goes against the layers")
      string(REPLACE "." "\\." expected "${expected}")
      add_test(NAME layers_refuse_an_include_${name}
               COMMAND "${CMAKE_COMMAND}" "-DGSK_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                       "-DGSK_PLANT=${planted}" -P "${CMAKE_CURRENT_LIST_FILE}")
      set_tests_properties(layers_refuse_an_include_${name} PROPERTIES
                           PASS_REGULAR_EXPRESSION "${expected}")
    endforeach()
  endif()
  return()
endif()

# The line of each folder, and its library where it shares one.
set(line 0)
foreach(layer IN LISTS GSK_LAYERS)
  math(EXPR line "${line} + 1")
  string(REPLACE " " ";" libraries "${layer}")
  foreach(library IN LISTS libraries)
    string(REPLACE "+" ";" folders "${library}")
    foreach(folder IN LISTS folders)
      set("line_${folder}" ${line})
      set("library_${folder}" "${library}")
    endforeach()
  endforeach()
endforeach()

# The folder of the table that holds a path, with the longest name; empty if none.
function(layer_of path result)
  string(REGEX REPLACE "^include/gsk/" "gsk/" path "${path}")
  string(REPLACE "/" ";" parts "${path}")
  list(LENGTH parts count)
  set(${result} "" PARENT_SCOPE)
  foreach(length 3 2 1)
    if(length LESS count)
      list(SUBLIST parts 0 ${length} head)
      string(JOIN "/" folder ${head})
      if(DEFINED "line_${folder}")
        set(${result} "${folder}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

set(refusals)
# Adds a refusal where the file may not include the header.
macro(check file included written)
  layer_of("${file}" from)
  layer_of("${included}" to)
  string(REGEX MATCH "^[^/]+" top "${included}")
  if(from STREQUAL "" OR (to STREQUAL "" AND NOT top IN_LIST GSK_PROJECT_FOLDERS))
    # Not shipped, or a header of the system or of another library.
  elseif(to STREQUAL "" OR NOT (from STREQUAL to OR line_${to} GREATER line_${from}
                                OR library_${from} STREQUAL library_${to}))
    list(APPEND refusals "${file}: #include \"${written}\" goes against the layers")
  endif()
endmacro()

# The header that an include line of the file names, from the top of the tree: the compiler looks
# for a quoted one beside the including file first, so one that climbs out of its folder, or that
# is found there, is taken from there.
function(included_by file line result)
  string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]*).*" "\\1;\\2" parts "${line}")
  list(GET parts 0 quote)
  list(GET parts 1 included)
  set(${result} "${included}" PARENT_SCOPE)
  if(quote STREQUAL "\"")
    cmake_path(GET file PARENT_PATH folder)
    cmake_path(APPEND folder "${included}" OUTPUT_VARIABLE beside)
    cmake_path(NORMAL_PATH beside)
    if(included MATCHES "^\\.\\.?/"
       OR (DEFINED GSK_SOURCE_DIR AND EXISTS "${GSK_SOURCE_DIR}/${beside}"))
      set(${result} "${beside}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# Checks each include line that the file holds.
macro(check_lines file lines)
  foreach(line IN LISTS ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*).*" "\\1" written "${line}")
    included_by("${file}" "${line}" included)
    check("${file}" "${included}" "${written}")
  endforeach()
endmacro()

if(DEFINED GSK_SOURCE_DIR)
  set(sources)
  foreach(folder IN LISTS GSK_LAYERED_FOLDERS)
    file(GLOB_RECURSE found RELATIVE "${GSK_SOURCE_DIR}" "${GSK_SOURCE_DIR}/${folder}/*.h"
         "${GSK_SOURCE_DIR}/${folder}/*.cpp" "${GSK_SOURCE_DIR}/${folder}/*.in")
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS sources)
    file(STRINGS "${GSK_SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    check_lines("${file}" lines)
  endforeach()
endif()
foreach(plant IN LISTS GSK_PLANT)
  string(REPLACE ">" ";" parts "${plant}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  set(lines "#include \"${included}\"")
  check_lines("${file}" lines)
endforeach()

if(refusals)
  # One line each, as a compiler's error, which FATAL_ERROR would wrap.
  foreach(refusal IN LISTS refusals)
    message(NOTICE "${refusal}")
  endforeach()
  list(LENGTH refusals count)
  message(FATAL_ERROR "${count} includes go against the layers drawn in docs/architecture.md and "
                      "listed in cmake/layers.cmake")
endif()
