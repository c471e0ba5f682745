# Helpers that keep each folder's CMakeLists.txt to a line or two.

# Designated initialisers leave fields to their defaults on purpose.
# GCC 12 reports false -Wrestrict overlaps inside std::string at -O3.
set(QUOR_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Wno-restrict
  -Wnon-virtual-dtor -Woverloaded-virtual -Wsuggest-override -Wmissing-declarations -Wcast-qual
  -Wimplicit-fallthrough -Wshadow)
# Two more that only GCC knows.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QUOR_WARNINGS -Wduplicated-cond -Wlogical-op)
endif()
# Warnings are errors in the presets CI and developers build with; a packager's or user's plain
# build with another compiler must not fail on a warning that compiler adds.
option(QUOR_WERROR "Treat warnings in the project's own code as errors" OFF)
if(QUOR_WERROR)
  list(APPEND QUOR_WARNINGS -Werror)
endif()

# quor_module(NAME <target> [SOURCES <files>...] [EXCLUDE <files>...] [DEPS <targets or libraries>...])
# A static library of the *.cpp files in the calling folder (not its subfolders), or of the
# SOURCES given; EXCLUDE leaves files of the folder to another module.
function(quor_module)
  cmake_parse_arguments(M "" "NAME" "SOURCES;EXCLUDE;DEPS" ${ARGN})
  if(M_SOURCES)
    list(TRANSFORM M_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    foreach(excluded IN LISTS M_EXCLUDE)
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
  endif()
  if(sources)
    add_library(${M_NAME} STATIC ${sources})
    target_compile_options(${M_NAME} PRIVATE ${QUOR_WARNINGS})
    target_include_directories(${M_NAME} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPS})
  else()
    add_library(${M_NAME} INTERFACE)
    target_include_directories(${M_NAME} INTERFACE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPS})
  endif()
endfunction()

# quor_tests(NAME <executable> [DEPS ...] [LABELS ...])
# One GoogleTest executable of the *.cpp files in the calling folder, registered with ctest.
function(quor_tests)
  cmake_parse_arguments(T "" "NAME" "DEPS;LABELS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources} "${PROJECT_SOURCE_DIR}/tests/TestEnvironment.cpp")
  target_compile_options(${T_NAME} PRIVATE ${QUOR_WARNINGS})
  target_include_directories(${T_NAME} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${T_NAME} PRIVATE
    QUOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}" QUOR_BINARY_DIR="${PROJECT_BINARY_DIR}")
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  gtest_discover_tests(${T_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES LABELS "${T_LABELS}")
endfunction()

# quor_bench(NAME <executable> SOURCES ... [DEPS ...])
function(quor_bench)
  cmake_parse_arguments(B "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${B_NAME} ${B_SOURCES})
  target_compile_options(${B_NAME} PRIVATE ${QUOR_WARNINGS})
  target_include_directories(${B_NAME} PRIVATE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${B_NAME} PRIVATE ${B_DEPS} benchmark::benchmark)
endfunction()
