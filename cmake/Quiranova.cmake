# Helpers shared by every folder: one static library per folder, one test
# executable per folder.

# qn_library(<target> SOURCES ... [DEPENDS ...])
function(qn_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/qn_pch.h)
endfunction()

# qn_test(<target> SOURCES ... [DEPENDS ...]) — a GoogleTest executable run by ctest
# on the offscreen Qt platform.
function(qn_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock)
  target_precompile_headers(${target} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/qn_test_pch.h)
  add_test(NAME ${target} COMMAND ${target})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/firebird-lock)
  # The embedded engine's lock folder of this executable's entries only: the
  # machine-wide default (/tmp/firebird) lets one process that dies at a bad
  # moment hold up every other Firebird process on the machine.
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QN_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};QN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/firebird-lock/${target}"
    TIMEOUT 600)
endfunction()

# qn_bench(<target> SOURCES ... [DEPENDS ...])
function(qn_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
endfunction()

# qn_server_tests(<target> [FILTER <gtest filter>]) — the test executable once
# more, with its databases under the suite's private Firebird server
# (QN_TEST_DB_SERVER=1; label "server"). Suites named Server* need that server
# and run only in this entry.
function(qn_server_tests target)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  if(NOT ARG_FILTER)
    set(ARG_FILTER "*")
  endif()
  add_test(NAME ${target}_server COMMAND ${target} --gtest_filter=${ARG_FILTER})
  set_tests_properties(${target}_server PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QN_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR};QN_BIN_DIR=${CMAKE_BINARY_DIR}/bin;QN_TEST_DB_SERVER=1;FIREBIRD_LOCK=${CMAKE_BINARY_DIR}/firebird-lock/${target}"
    LABELS server
    TIMEOUT 600)
  set_property(TEST ${target} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-Server*")
endfunction()
