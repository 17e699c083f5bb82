# Images, translations and other files that are built from their sources.

# gsk_build_assets(out_names FOLDER dir INTO dir)
#
# Adds rules that mirror FOLDER in INTO and sets out_names to the relative names of the results.
# "x.png.svg" is rasterised to "x.png" at the size the drawing states, "x.ts" is compiled to
# "x.qm", and everything else is copied.
function(gsk_build_assets out_names)
  cmake_parse_arguments(arg "" "FOLDER;INTO" "" ${ARGN})
  get_filename_component(root "${arg_FOLDER}" ABSOLUTE)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE "${root}" "${root}/*")
  set(names)
  foreach(source IN LISTS sources)
    set(from "${root}/${source}")
    if(source MATCHES "^(.*\\.png)\\.svg$")
      set(name "${CMAKE_MATCH_1}")
      set(command "${GSK_RSVG_CONVERT}" "${from}" -o)
    elseif(source MATCHES "^(.*)\\.ts$")
      set(name "${CMAKE_MATCH_1}.qm")
      set(command Qt5::lrelease -silent "${from}" -qm)
    else()
      set(name "${source}")
      set(command cp "${from}")
    endif()
    get_filename_component(folder "${arg_INTO}/${name}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    add_custom_command(OUTPUT "${arg_INTO}/${name}" COMMAND ${command} "${arg_INTO}/${name}"
      DEPENDS "${from}" COMMENT "Making ${name}" VERBATIM)
    list(APPEND names "${name}")
  endforeach()
  set(${out_names} ${names} PARENT_SCOPE)
endfunction()

# gsk_resources(target PREFIX /name [FOLDER dir] [FILES built-file...])
#
# Compiles the assets of FOLDER, and FILES by their bare names, into the target as Qt resources.
# Resource paths are process-wide, so each library needs a prefix of its own.
function(gsk_resources target)
  cmake_parse_arguments(arg "" "PREFIX;FOLDER" "FILES" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}${arg_PREFIX}" id)
  set(into "${CMAKE_CURRENT_BINARY_DIR}/${id}")
  set(names)
  if(arg_FOLDER)
    gsk_build_assets(names FOLDER "${arg_FOLDER}" INTO "${into}")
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
