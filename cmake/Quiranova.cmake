# Helpers shared by every folder: one static library per folder, one test
# executable per folder. A folder lists its sources and the targets whose
# headers it includes; nothing else.

include(GoogleTest)
include(CheckLinkerFlag)

# Linking the test executables with their debug information is a good part of a
# build that the compiler cache answers: lld (or gold) links several times
# faster than the default linker.
foreach(linker lld gold)
  check_linker_flag(CXX -fuse-ld=${linker} QN_LINKER_${linker})
  if(QN_LINKER_${linker})
    add_link_options(-fuse-ld=${linker})
    break()
  endif()
endforeach()

# One precompiled header for every library and one for every test executable,
# each compiled once and reused: a header compiled per target costs more than
# it saves. GCC takes a precompiled header only when every macro defined for
# its compile is defined alike for the user, and only with the same -fPIC/-fPIE
# setting. So the owners define the least any user defines (Qt Core's macros;
# the Gui and Widgets headers come in by include path, not by linking), and the
# tests have an executable of their own as owner.
set(QN_PCH_DIR ${CMAKE_SOURCE_DIR}/cmake/pch)
set(QN_PCH_QT_INCLUDES
  $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
  $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)

add_library(qn_pch STATIC ${QN_PCH_DIR}/qn_pch.cpp)
target_link_libraries(qn_pch PUBLIC Qt6::Core)
target_include_directories(qn_pch SYSTEM PRIVATE ${QN_PCH_QT_INCLUDES})
target_compile_options(qn_pch PRIVATE -Wall -Wextra)
target_precompile_headers(qn_pch PRIVATE ${QN_PCH_DIR}/qn_pch.h)
set_target_properties(qn_pch PROPERTIES AUTOMOC OFF)

# The two test mains: widget tests get a QApplication, the others a
# QCoreApplication. Both give each test process its own folders.
foreach(kind widgets core)
  add_library(qn_test_main_${kind} OBJECT ${CMAKE_SOURCE_DIR}/tests/support/main/test_main.cpp)
  target_link_libraries(qn_test_main_${kind} PUBLIC GTest::gtest qn_testsupport)
  target_include_directories(qn_test_main_${kind} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  if(kind STREQUAL "widgets")
    target_link_libraries(qn_test_main_${kind} PUBLIC qn_ui Qt6::Widgets)
    target_compile_definitions(qn_test_main_${kind} PRIVATE QN_TEST_WIDGETS)
  else()
    target_link_libraries(qn_test_main_${kind} PUBLIC Qt6::Core)
  endif()
  set_target_properties(qn_test_main_${kind} PROPERTIES AUTOMOC OFF)
endforeach()

# Test code is compiled without optimisation outside Debug builds: it calls the
# libraries (which keep the build type's flags) and runs once per case, while
# optimising GoogleTest-heavy units costs a third of the tests' compile time.
set(QN_TEST_OPTIMIZE $<$<NOT:$<CONFIG:Debug>>:-O1>)

add_executable(qn_test_pch EXCLUDE_FROM_ALL ${QN_PCH_DIR}/qn_pch.cpp)
target_compile_options(qn_test_pch PRIVATE ${QN_TEST_OPTIMIZE})
target_link_libraries(qn_test_pch PRIVATE qn_test_main_core)
target_include_directories(qn_test_pch SYSTEM PRIVATE ${QN_PCH_QT_INCLUDES})
target_precompile_headers(qn_test_pch PRIVATE ${QN_PCH_DIR}/qn_test_pch.h)
set_target_properties(qn_test_pch PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/pch AUTOMOC OFF)

# The files of one folder share most of their headers: compiled eight to a unit
# (libraries and tests alike) a clean build costs about two thirds. So
# file-local helpers of one folder need names of their own: an anonymous
# namespace does not keep them apart. A collision names both files.
option(QN_UNITY "Compile the files of a folder a few to a unit" ON)
# Included into a unit, a file's types in anonymous namespaces read to GCC as a
# header's (subobject-linkage); they are still local to the unit. Aggregates
# with default member initializers (ui::GridColumn) are filled in part on
# purpose, which GCC 12 still reports as missing initializers.
set(QN_WARNING_EXCEPTIONS -Wno-subobject-linkage -Wno-missing-field-initializers)

# AUTOMOC only for targets whose sources (or the headers of the same name)
# declare a Qt meta-object: an empty moc unit still costs a compile with the
# precompiled header, about two seconds a target.
function(qn_automoc_where_needed target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${dir}")
    get_filename_component(stem "${path}" NAME_WLE)
    get_filename_component(folder "${path}" DIRECTORY)
    foreach(file "${path}" "${folder}/${stem}.h")
      if(file MATCHES "\\.(cpp|h)$" AND EXISTS "${file}")
        file(STRINGS "${file}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# rcc writes each resource file's modification time into its output, and in a
# fresh clone every file is new: the resource units were never a compiler cache
# hit. One fixed time instead (nothing reads a resource's time).
get_target_property(qn_rcc Qt6::rcc IMPORTED_LOCATION)
set(QN_RCC ${CMAKE_BINARY_DIR}/rcc-fixed-time)
file(WRITE ${QN_RCC} "#!/bin/sh\nQT_RCC_SOURCE_DATE_OVERRIDE=1 exec \"${qn_rcc}\" \"$@\"\n")
file(CHMOD ${QN_RCC} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# qn_path_definition(<target> <NAME> <path>): NAME="<path>" in the target's
# compiles, written relative to the test and benchmark programs' folders
# (build/tests, build/bench; base::fromExecutableFolder makes it whole again).
# A checkout's own path compiled in would make every fresh clone's compiles
# differ, and none of them a compiler cache hit.
function(qn_path_definition target name path)
  file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR}/tests ${path})
  target_compile_definitions(${target} PRIVATE ${name}="${relative}")
endfunction()

# qn_library(<target> SOURCES ... [DEPENDS ...])
function(qn_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  target_compile_options(${target} PRIVATE -Wall -Wextra ${QN_WARNING_EXCEPTIONS})
  target_precompile_headers(${target} REUSE_FROM qn_pch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${QN_UNITY} UNITY_BUILD_BATCH_SIZE 8
    AUTORCC_EXECUTABLE ${QN_RCC})
  qn_automoc_where_needed(${target})
endfunction()

# How ctest runs the cases (cmake/QnTestGroups.cmake): groups of suites of
# about QN_CTEST_GROUP_MS each, one process per group (default); one process
# per case; or one per executable.
set(QN_CTEST_SPLIT group CACHE STRING "ctest entries: group, case or executable")
set_property(CACHE QN_CTEST_SPLIT PROPERTY STRINGS group case executable)
set(QN_CTEST_GROUP_MS 3000 CACHE STRING "Length aimed at for one ctest group (milliseconds)")
set(QN_CTEST_GROUP_SIZE 8 CACHE STRING "Cases in one ctest group when their lengths are not known yet")
set(QN_CTEST_ONLY "" CACHE FILEPATH "File of cases (Suite.Case a line) that alone get ctest entries; empty: all")

# The test processes' temporary files (tests/support/test_temp.h): a memory
# file system when there is one, the disk otherwise.
if(EXISTS /dev/shm AND IS_DIRECTORY /dev/shm)
  set(qn_default_tmpdir /dev/shm)
endif()
set(QN_TEST_TMPDIR "${qn_default_tmpdir}" CACHE PATH "Temporary folder of the test processes run by ctest (empty: the system's)")

# The test include file of the current folder that lists the cases of target
# when ctest runs (the build never starts a test) and adds its entries.
# Template databases are shared by the processes of one build tree (see
# tests/support); each process makes its own folders (tests/support/main).
# start_ms: what one process costs before its first case.
function(qn_test_entries target prefix filter start_ms labels)
  set(env
    QT_QPA_PLATFORM=offscreen
    QN_TEST_SOURCE_DIR=${CMAKE_SOURCE_DIR}
    QN_BIN_DIR=${CMAKE_BINARY_DIR}/bin
    QN_TEST_TEMPLATE_DIR=${CMAKE_BINARY_DIR}/test-templates
    QN_TEST_TMPDIR=${QN_TEST_TMPDIR}
    ${ARGN})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-times)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${prefix}_entries.cmake)
  file(CONFIGURE OUTPUT ${include_file} CONTENT [===[
include("@CMAKE_SOURCE_DIR@/cmake/QnTestGroups.cmake")
qn_test_groups([==[@prefix@]==]
  EXE [==[@CMAKE_BINARY_DIR@/tests/@target@]==]
  FILTER [==[@filter@]==]
  MODE @QN_CTEST_SPLIT@ SIZE @QN_CTEST_GROUP_SIZE@ TARGET_MS @QN_CTEST_GROUP_MS@ START_MS @start_ms@
  ONLY [==[@QN_CTEST_ONLY@]==]
  LIST_DIR [==[@CMAKE_CURRENT_BINARY_DIR@]==]
  TIMES [==[@CMAKE_BINARY_DIR@/test-times/@prefix@.txt]==]
  LABELS @labels@
  ENV "@env@")
]===] @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# qn_test(<target> SOURCES ... [DEPENDS ...] [CORE]) — a GoogleTest executable.
# CORE: the tests need no widgets (QCoreApplication main). OWN_MAIN: the folder brings
# its own main.cpp (one that also runs child modes of the tests). ctest runs the
# cases in groups of a few suites (<target>.<Suite>, see cmake/QnTestGroups.cmake),
# the groups of one executable in parallel, each in a process of its own.
function(qn_test target)
  cmake_parse_arguments(ARG "CORE;OWN_MAIN" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_OWN_MAIN)
    set(main qn_testsupport)  # the folder's main.cpp comes with its sources
  elseif(ARG_CORE)
    set(main qn_test_main_core)
  else()
    set(main qn_test_main_widgets)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${main} ${ARG_DEPENDS} GTest::gtest)
  target_precompile_headers(${target} REUSE_FROM qn_test_pch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ${QN_UNITY} UNITY_BUILD_BATCH_SIZE 8)
  target_compile_options(${target} PRIVATE ${QN_WARNING_EXCEPTIONS} ${QN_TEST_OPTIMIZE})
  qn_automoc_where_needed(${target})

  qn_test_entries(${target} ${target} "-Server*" 100 ${target})
endfunction()

# qn_bench(<target> SOURCES ... [DEPENDS ...] [SHARED_MAIN])
# SHARED_MAIN: the plain main of bench/support (application object + the runs).
function(qn_bench target)
  cmake_parse_arguments(ARG "SHARED_MAIN" "" "SOURCES;DEPENDS" ${ARGN})
  if(ARG_SHARED_MAIN)
    if(NOT TARGET qn_bench_main)  # compiled once for every benchmark
      add_library(qn_bench_main OBJECT ${CMAKE_SOURCE_DIR}/bench/support/bench_main.cpp)
      target_link_libraries(qn_bench_main PUBLIC qn_ui Qt6::Widgets benchmark::benchmark)
      set_target_properties(qn_bench_main PROPERTIES AUTOMOC OFF)
    endif()
    list(APPEND ARG_DEPENDS qn_bench_main)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE ${ARG_DEPENDS} benchmark::benchmark)
  qn_automoc_where_needed(${target})
endfunction()

# qn_server_tests(<target> [FILTER <gtest filter>]) — the test executable once
# more, with its databases under a private Firebird server of each process
# (QN_TEST_DB_SERVER=1; entries <target>_server.<Suite>, label "server").
# Suites named Server* need that server and run only in these entries.
function(qn_server_tests target)
  cmake_parse_arguments(ARG "" "FILTER" "" ${ARGN})
  if(NOT ARG_FILTER)
    set(ARG_FILTER "*")
  endif()
  qn_test_entries(${target} ${target}_server "${ARG_FILTER}" 600 server QN_TEST_DB_SERVER=1)
endfunction()
