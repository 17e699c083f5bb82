# Every outside library, found once. packages.txt lists the Debian packages that provide them.

find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)

find_package(CURL REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(Protobuf REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Qt5 5.15 REQUIRED COMPONENTS
  Core DBus Gamepad Gui LinguistTools Network Svg UiTools WebChannel WebEngineCore WebEngineWidgets
  Widgets)

pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(jsoncpp REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(minizip REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(qrcodegen REQUIRED IMPORTED_TARGET qrcodegencpp)
pkg_check_modules(qrencode REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(sdl2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(xcb REQUIRED IMPORTED_TARGET xcb)

# Linked statically: its options are global variables, which must not be shared with a game.
find_library(GSK_INIH libinih.a REQUIRED)

find_program(GSK_OPENSSL openssl REQUIRED)
find_program(GSK_RSVG_CONVERT rsvg-convert REQUIRED)

if(GSK_BUILD_SANDBOX)
  find_package(benchmark REQUIRED)
  find_package(GTest REQUIRED)
  find_package(PNG REQUIRED)
  pkg_check_modules(sdl2_ttf REQUIRED IMPORTED_TARGET SDL2_ttf)
endif()
