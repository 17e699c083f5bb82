# `cmake --install` gives a game developer the kit folder, the C headers and a CMake package:
#   <prefix>/lib/gsk/                           what a game ships, to be copied beside it
#   <prefix>/include/gsk/                       the headers
#   <prefix>/lib/cmake/GameServiceKit/          find_package(GameServiceKit): GameServiceKit::<Library>
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(GSK_INSTALL_KIT_DIR "${CMAKE_INSTALL_LIBDIR}/gsk")
set(GSK_INSTALL_CMAKE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/GameServiceKit")

install(DIRECTORY "${GSK_KIT_DIR}/" DESTINATION "${GSK_INSTALL_KIT_DIR}" USE_SOURCE_PERMISSIONS)
install(DIRECTORY include/gsk DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}")

configure_package_config_file(cmake/GameServiceKitConfig.cmake.in
  "${PROJECT_BINARY_DIR}/GameServiceKitConfig.cmake"
  INSTALL_DESTINATION "${GSK_INSTALL_CMAKE_DIR}"
  PATH_VARS GSK_INSTALL_KIT_DIR CMAKE_INSTALL_INCLUDEDIR)
write_basic_package_version_file("${PROJECT_BINARY_DIR}/GameServiceKitConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/GameServiceKitConfig.cmake"
  "${PROJECT_BINARY_DIR}/GameServiceKitConfigVersion.cmake" DESTINATION "${GSK_INSTALL_CMAKE_DIR}")
