# Every third-party library of the project is found here, once.
find_package(Threads REQUIRED)
# The layer check gives the build its folders and runs as a test.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
find_package(PkgConfig REQUIRED)
find_package(OpenSSL 3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc data i18n)
find_package(fmt 9 CONFIG REQUIRED)
find_package(ZXing 1.4 CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(libjpeg-turbo CONFIG REQUIRED)

pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# cpp-httplib listens with a backlog of 5: a burst of connections overflows it and the dropped
# handshakes wait out TCP's retransmission back-off (tens of seconds under load). Every file that
# includes the header sees the same value.
set_property(TARGET PkgConfig::HTTPLIB APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS CPPHTTPLIB_LISTEN_BACKLOG=SOMAXCONN)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
pkg_check_modules(LIBSECRET REQUIRED IMPORTED_TARGET libsecret-1)

if(QUOR_BUILD_TESTS)
  find_package(GTest CONFIG REQUIRED)
endif()
if(QUOR_BUILD_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()
