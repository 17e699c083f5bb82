# How targets are declared. A target is made of folders: a new source file needs no CMake edit.
#
# Arguments that every function here takes:
#   FOLDERS dir...   every source in these folders and below (default: the current folder)
#   SOURCES file...  single files, in addition to or in place of FOLDERS
#   EXCLUDE path...  sub-folders or files that belong to another target
#   LINK target...   what it uses
#   QT               run moc

add_custom_target(kit)      # everything a game ships
add_custom_target(sandbox)  # the stand-ins around it

# gsk_built(path...): files or folders that the build puts in build/kit/ or build/sandbox/. Only
# these go into a test's stage; whatever else a run leaves there stays out.
function(gsk_built)
  set_property(GLOBAL APPEND PROPERTY GSK_BUILT ${ARGN})
endfunction()

# Writes the list of gsk_built paths to build/built_files, one a line.
function(gsk_write_built_list)
  get_property(built GLOBAL PROPERTY GSK_BUILT)
  list(JOIN built "\n" lines)
  file(GENERATE OUTPUT "${PROJECT_BINARY_DIR}/built_files" CONTENT "${lines}\n")
endfunction()

# Adds every folder, at or below the given ones, that has a CMakeLists.txt.
function(gsk_add_folders)
  list(TRANSFORM ARGN APPEND /CMakeLists.txt OUTPUT_VARIABLE patterns)
  foreach(pattern IN LISTS patterns)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}" "${pattern}")
    list(TRANSFORM lists REPLACE "/CMakeLists.txt$" "")
    foreach(folder IN LISTS lists)
      # Intermediate files stay out of the folders that hold results, such as build/sandbox/.
      add_subdirectory("${folder}" "objects/${folder}")
    endforeach()
  endforeach()
endfunction()

function(gsk_fill_target name link_scope)
  cmake_parse_arguments(arg "QT" "" "FOLDERS;SOURCES;EXCLUDE;LINK" ${ARGN})
  if(NOT arg_FOLDERS AND NOT arg_SOURCES)
    set(arg_FOLDERS .)
  endif()
  foreach(folder IN LISTS arg_FOLDERS)
    get_filename_component(path "${folder}" ABSOLUTE)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}"
      "${path}/*.cpp" "${path}/*.h")
    list(APPEND arg_SOURCES ${found})
  endforeach()
  foreach(folder IN LISTS arg_EXCLUDE)
    list(FILTER arg_SOURCES EXCLUDE REGEX "^${folder}(/|$)")
  endforeach()
  target_sources(${name} PRIVATE ${arg_SOURCES})
  target_link_libraries(${name} ${link_scope} ${arg_LINK})
  set_target_properties(${name} PROPERTIES AUTOMOC ${arg_QT})
endfunction()

# gsk_library(name ...): a static library. Each binary that links it gets a copy of its own.
function(gsk_library name)
  add_library(${name} STATIC)
  gsk_fill_target(${name} PUBLIC ${ARGN})
endfunction()

# gsk_program(name ...): a developer's program in build/bin/.
function(gsk_program name)
  add_executable(${name})
  gsk_fill_target(${name} PRIVATE ${ARGN})
endfunction()

# gsk_deliverable(name PROGRAM|LIBRARY [FILE base] [EXPORTS pattern...] [SANDBOX | INTO dir] ...)
#
# A binary for build/kit/, or with SANDBOX for build/sandbox/. FILE is its base name where that
# differs from the target's. A library shows nothing but the symbols matching EXPORTS, binds its
# own calls to itself and is never unloaded.
function(gsk_deliverable name)
  cmake_parse_arguments(arg "PROGRAM;LIBRARY;SANDBOX;QT" "FILE;INTO"
    "EXPORTS;FOLDERS;SOURCES;EXCLUDE;LINK" ${ARGN})
  if(arg_PROGRAM)
    add_executable(${name})
  else()
    add_library(${name} SHARED)
    list(JOIN arg_EXPORTS "; " patterns)
    set(map "${CMAKE_CURRENT_BINARY_DIR}/${name}.map")
    file(CONFIGURE OUTPUT "${map}" CONTENT "{ global: ${patterns}; local: *; };\n")
    target_link_options(${name} PRIVATE "LINKER:--version-script=${map}"
      LINKER:-Bsymbolic LINKER:--no-undefined LINKER:-z,nodelete)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS "${map}")
  endif()

  if(arg_QT)
    set(qt QT)
  endif()
  gsk_fill_target(${name} PRIVATE ${qt}
    FOLDERS ${arg_FOLDERS} SOURCES ${arg_SOURCES} EXCLUDE ${arg_EXCLUDE} LINK ${arg_LINK})

  if(arg_SANDBOX)
    set(arg_INTO "${GSK_SANDBOX_DIR}")
    add_dependencies(sandbox ${name})
  elseif(NOT arg_INTO)
    set(arg_INTO "${GSK_KIT_DIR}")
    add_dependencies(kit ${name})
  endif()
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY "${arg_INTO}" RUNTIME_OUTPUT_DIRECTORY "${arg_INTO}")
  if(arg_FILE)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_FILE})
  endif()
  gsk_built("$<TARGET_FILE:${name}>")
endfunction()
