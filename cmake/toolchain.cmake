# Language level, warnings, and the optional tools that make a build faster.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_C_VISIBILITY_PRESET hidden)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)

# The kit folder can be moved: its binaries look for each other beside themselves.
set(CMAKE_BUILD_WITH_INSTALL_RPATH ON)
set(CMAKE_INSTALL_RPATH "$ORIGIN")
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

set(GSK_KIT_DIR "${PROJECT_BINARY_DIR}/kit")
set(GSK_SANDBOX_DIR "${PROJECT_BINARY_DIR}/sandbox")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

include_directories("${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/include")

# Designated initialisers leave members out on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers
  "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
if(CMAKE_CXX_COMPILER_ID STREQUAL GNU AND CMAKE_CXX_COMPILER_VERSION MATCHES "^12")
  add_compile_options(-Wno-restrict)  # fires on any "text" + std::string (GCC bug 105329)
endif()
add_link_options(LINKER:--as-needed)

set(GSK_SANITIZE "" CACHE STRING "Value for -fsanitize, or empty")
if(GSK_SANITIZE)
  add_compile_options(-fsanitize=${GSK_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${GSK_SANITIZE})
endif()

find_program(GSK_CCACHE ccache)
if(GSK_CCACHE)
  # Relative paths let every checkout on a machine share one cache.
  set(CMAKE_CXX_COMPILER_LAUNCHER
    env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${GSK_CCACHE}")
endif()

find_program(GSK_MOLD mold)
if(GSK_MOLD)
  add_link_options(-fuse-ld=mold)
endif()
