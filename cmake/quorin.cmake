# SPDX-License-Identifier: Apache-2.0
# quorin_library(name SOURCES ... [DEPS ...] [PRIVATE_DEPS ...]): one library per folder, included
# from the project root. DEPS are what its headers need too; PRIVATE_DEPS only its sources use.
function(quorin_library name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${Q_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${Q_DEPS} PRIVATE ${Q_PRIVATE_DEPS})
  if(TARGET quorin_pch)
    target_precompile_headers(${name} REUSE_FROM quorin_pch)
  endif()
endfunction()

# quorin_module(name SOURCES ... [DEPS ...]): a library the app opens with dlopen on first use,
# built beside the executable and exporting only its entry point.
function(quorin_module name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} MODULE ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE ${Q_DEPS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  target_link_options(${name} PRIVATE LINKER:--exclude-libs,ALL)
  # With clang the sanitizer runtime is linked into the executable only, so in a sanitizer build
  # its symbols are left to be found there when the module is opened.
  if(NOT QUORIN_SANITIZE)
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
endfunction()

# quorin_test(name SOURCES ... [DEPS ...]): one GoogleTest program, registered with CTest.
function(quorin_test name)
  cmake_parse_arguments(Q "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${Q_SOURCES})
  target_link_libraries(${name} PRIVATE ${Q_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  if(TARGET quorin_test_pch)
    target_precompile_headers(${name} REUSE_FROM quorin_test_pch)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QUORIN_ASSETS=${PROJECT_BINARY_DIR}/assets"
    ENVIRONMENT_MODIFICATION "QUORIN_MODULE_DIR=set:${PROJECT_BINARY_DIR}")
endfunction()
