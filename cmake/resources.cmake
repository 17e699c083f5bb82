# Images, translations and other files that are built from their sources.

# gsk_shared_texts(out_file CATALOGUE x.ts TEXTS dir CONTEXT name INTO dir)
#
# Sets out_file to the catalogue of TEXTS in the language of CATALOGUE ("zh_CN.ts" for a catalogue
# in zh_CN), with its texts moved into the context NAME, or to nothing where TEXTS has none.
function(gsk_shared_texts out_file)
  cmake_parse_arguments(arg "" "CATALOGUE;TEXTS;CONTEXT;INTO" "" ${ARGN})
  set(${out_file} "" PARENT_SCOPE)
  file(STRINGS "${arg_CATALOGUE}" header REGEX "<TS [^>]*language=" LIMIT_COUNT 1)
  if(NOT header MATCHES "language=\"([^\"]+)\"")
    return()
  endif()
  set(shared "${arg_TEXTS}/${CMAKE_MATCH_1}.ts")
  if(NOT EXISTS "${shared}")
    return()
  endif()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${shared}")
  file(READ "${shared}" texts)
  string(REGEX REPLACE "<name>[^<]*</name>" "<name>${arg_CONTEXT}</name>" texts "${texts}")
  get_filename_component(language "${shared}" NAME)
  set(file "${arg_INTO}/${arg_CONTEXT}/${language}")
  # Written only when it changes, so that nothing is rebuilt for an unchanged catalogue.
  set(before "")
  if(EXISTS "${file}")
    file(READ "${file}" before)
  endif()
  if(NOT before STREQUAL texts)
    file(WRITE "${file}" "${texts}")
  endif()
  set(${out_file} "${file}" PARENT_SCOPE)
endfunction()

# gsk_build_assets(out_names FOLDER dir INTO dir [TEXTS dir CONTEXT name])
#
# Adds rules that mirror FOLDER in INTO and sets out_names to the relative names of the results.
# "x.png.svg" is rasterised to "x.png" at the size the drawing states, "x.ts" is compiled to
# "x.qm", and everything else is copied. With TEXTS, each catalogue also takes in the shared texts
# of its language, in the context NAME (see gsk_shared_texts).
function(gsk_build_assets out_names)
  cmake_parse_arguments(arg "" "FOLDER;INTO;TEXTS;CONTEXT" "" ${ARGN})
  get_filename_component(root "${arg_FOLDER}" ABSOLUTE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*")
  set(names)
  foreach(source IN LISTS sources)
    set(from "${root}/${source}")
    set(inputs "${from}")
    if(source MATCHES "^(.*\\.png)\\.svg$")
      set(name "${CMAKE_MATCH_1}")
      set(command "${GSK_RSVG_CONVERT}" "${from}" -o)
    elseif(source MATCHES "^(.*)\\.ts$")
      set(name "${CMAKE_MATCH_1}.qm")
      if(arg_TEXTS)
        gsk_shared_texts(shared CATALOGUE "${from}" TEXTS "${arg_TEXTS}" CONTEXT "${arg_CONTEXT}"
          INTO "${arg_INTO}.texts")
        list(APPEND inputs ${shared})
      endif()
      set(command Qt5::lrelease -silent ${inputs} -qm)
    else()
      set(name "${source}")
      set(command cp "${from}")
    endif()
    get_filename_component(folder "${arg_INTO}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    add_custom_command(OUTPUT "${arg_INTO}/${name}" COMMAND ${command} "${arg_INTO}/${name}"
      DEPENDS ${inputs} COMMENT "Making ${name}" VERBATIM)
    list(APPEND names "${name}")
  endforeach()
  set(${out_names} ${names} PARENT_SCOPE)
endfunction()

# gsk_resources(target PREFIX /name [FOLDER dir [TEXTS dir CONTEXT name]] [FILES built-file...])
#
# Compiles the assets of FOLDER, and FILES by their bare names, into the target as Qt resources.
# Resource paths are process-wide, so each library needs a prefix of its own; texts shared between
# libraries are therefore compiled into each one's catalogues (TEXTS, see gsk_build_assets).
function(gsk_resources target)
  cmake_parse_arguments(arg "" "PREFIX;FOLDER;TEXTS;CONTEXT" "FILES" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}${arg_PREFIX}" id)
  set(into "${CMAKE_CURRENT_BINARY_DIR}/${id}")
  set(names)
  if(arg_FOLDER)
    gsk_build_assets(names FOLDER "${arg_FOLDER}" INTO "${into}" TEXTS "${arg_TEXTS}"
      CONTEXT "${arg_CONTEXT}")
  endif()

  set(entries)
  foreach(name IN LISTS names)
    string(APPEND entries "<file alias=\"${name}\">${into}/${name}</file>\n")
  endforeach()
  foreach(file IN LISTS arg_FILES)
    get_filename_component(name "${file}" NAME)
    string(APPEND entries "<file alias=\"${name}\">${file}</file>\n")
  endforeach()
  file(CONFIGURE OUTPUT "${into}.qrc" @ONLY
    CONTENT "<RCC><qresource prefix=\"${arg_PREFIX}\">\n${entries}</qresource></RCC>\n")

  list(TRANSFORM names PREPEND "${into}/")
  add_custom_command(OUTPUT "${into}.cpp"
    COMMAND Qt5::rcc --format-version 1 --name ${id} -o "${into}.cpp" "${into}.qrc"
    DEPENDS "${into}.qrc" ${names} ${arg_FILES} VERBATIM)

  # As objects, because a linker drops an archive member that nothing refers to.
  add_library(${id} OBJECT "${into}.cpp")
  get_target_property(type ${target} TYPE)
  if(type STREQUAL STATIC_LIBRARY)
    target_link_libraries(${target} INTERFACE $<TARGET_OBJECTS:${id}>)
    add_dependencies(${target} ${id})
  else()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${id}>)
  endif()
endfunction()
