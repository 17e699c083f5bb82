include(GoogleTest)

file(MAKE_DIRECTORY "${GSK_SANDBOX_DIR}")

# gsk_test(name [NO_QT] [NEEDS target...] ...)
#
# A test program; CTest runs each of its tests in a process of its own. NEEDS names the binaries
# that it loads or starts. NO_QT says that no process of these tests runs Qt, which is what
# ThreadSanitizer needs. The other arguments are those of gsk_program.
function(gsk_test name)
  cmake_parse_arguments(arg "NO_QT" "" "NEEDS;FOLDERS;SOURCES;EXCLUDE;LINK" ${ARGN})
  gsk_program(${name} FOLDERS ${arg_FOLDERS} SOURCES ${arg_SOURCES} EXCLUDE ${arg_EXCLUDE}
    LINK gsk_test_main gsk_test_support ${arg_LINK})
  target_compile_options(${name} PRIVATE -O0)
  if(arg_NEEDS)
    add_dependencies(${name} ${arg_NEEDS})
  endif()
  if(arg_NO_QT)
    set(labels LABELS no-qt)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES TIMEOUT 240 ${labels})
endfunction()
