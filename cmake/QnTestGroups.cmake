# Run by ctest (a test include file of every test folder), not at build time:
# lists the cases of a GoogleTest executable and adds one ctest entry per
# group of cases, each group one process.
#
# A process costs about 50-100 ms of start-up (Qt, the embedded engine's first
# attach, templates) before its first case: one process per case spends more
# on that than on most cases, while one per executable runs a large suite
# serially. Groups are whole suites, short ones packed together and long ones
# cut into parts, of about TARGET_MS each:
#   <prefix>.<Suite>            one suite
#   <prefix>.<Suite>#2          second part of a long suite
#   <prefix>.<Suite>+<Suite>    short suites run in one process (six at most)
# so `ctest -R test_shell.LoginTest` still picks a suite, and a failure's
# output names the case.
#
# A case's length is the one it took last time (the test processes append it
# to TIMES, see tests/support/case_times.h); a case never timed counts
# TARGET_MS / SIZE, so a first run has groups of SIZE cases. Each group's
# COST is its length: ctest starts the longest first.
#
# QN_CTEST_SPLIT (a cache variable of the build) chooses the layout:
#   group       the above (default)
#   case        one entry (and process) per case
#   executable  one entry per executable, the whole suite in one process
#
# The list of cases is kept in LIST_DIR and made again when the executable
# or the calling file is newer. ONLY names a file of cases (Suite.Case, one a
# line): the others get no entry (to time an older tree's suite on this one).

cmake_policy(PUSH)
cmake_policy(VERSION 3.20)

# qn_test_groups(<prefix> EXE <path> FILTER <gtest filter> MODE <layout>
#                SIZE <n> TARGET_MS <ms> START_MS <ms> LIST_DIR <dir> TIMES <file>
#                [TIMEOUT <s>] [ONLY <file>] [LABELS <label>...] [ENV <VAR=value>...])
# START_MS: what a process costs before its cases (counted once per group).
function(qn_test_groups prefix)
  cmake_parse_arguments(A "" "EXE;FILTER;SIZE;MODE;TARGET_MS;START_MS;TIMEOUT;LIST_DIR;TIMES;ONLY" "LABELS;ENV" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  if(NOT EXISTS "${A_EXE}")
    add_test("${prefix}_NOT_BUILT" "${prefix}_NOT_BUILT")
    return()
  endif()
  list(APPEND A_ENV "QN_TEST_TIMES=${A_TIMES}")

  macro(_qn_add name filter cost)
    add_test("${name}" "${A_EXE}" "--gtest_filter=${filter}")
    set_tests_properties("${name}" PROPERTIES
      ENVIRONMENT "${A_ENV}" LABELS "${A_LABELS}" TIMEOUT ${A_TIMEOUT} COST ${cost})
  endmacro()

  if(A_ONLY)
    file(STRINGS "${A_ONLY}" only_cases)
    foreach(name IN LISTS only_cases)
      set("only_${name}" 1)
    endforeach()
  endif()

  if(A_MODE STREQUAL "executable" AND NOT A_ONLY)
    _qn_add("${prefix}" "${A_FILTER}" 1000000)
    return()
  endif()

  set(list_file "${A_LIST_DIR}/${prefix}_cases.txt")
  # Made again for a newer executable or a changed filter (the caller's file).
  if(NOT EXISTS "${list_file}" OR "${A_EXE}" IS_NEWER_THAN "${list_file}"
     OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${list_file}")
    execute_process(
      COMMAND "${A_EXE}" --gtest_list_tests "--gtest_filter=${A_FILTER}"
      OUTPUT_VARIABLE listed ERROR_VARIABLE errors RESULT_VARIABLE result
      TIMEOUT 120)
    if(NOT result EQUAL 0)
      string(REPLACE "\n" " | " errors "${errors}")
      add_test("${prefix}_NOT_LISTED" "${CMAKE_COMMAND}" -E echo
        "${A_EXE} --gtest_list_tests failed (${result}): ${errors}")
      set_tests_properties("${prefix}_NOT_LISTED" PROPERTIES WILL_FAIL TRUE)
      return()
    endif()
    # Drop the type and parameter notes ("  # GetParam() = ..."): they may
    # hold anything, and a case is named without them.
    string(REGEX REPLACE "[ ]+#[^\n]*" "" listed "${listed}")
    string(REPLACE ";" "" listed "${listed}")
    file(WRITE "${list_file}" "${listed}")
  endif()
  file(STRINGS "${list_file}" lines)

  # Lengths of the last run, the latest line of a case winning; the file is
  # written back with one line per case so it does not grow.
  if(EXISTS "${A_TIMES}")
    file(STRINGS "${A_TIMES}" timed)
    set(known "")
    foreach(line IN LISTS timed)
      if(line MATCHES "^([^ ]+) ([0-9]+)$")
        if(NOT DEFINED "ms_${CMAKE_MATCH_1}")
          list(APPEND known "${CMAKE_MATCH_1}")
        endif()
        set("ms_${CMAKE_MATCH_1}" ${CMAKE_MATCH_2})
      endif()
    endforeach()
    set(compact "")
    foreach(name IN LISTS known)
      string(APPEND compact "${name} ${ms_${name}}\n")
    endforeach()
    file(WRITE "${A_TIMES}" "${compact}")
  endif()
  math(EXPR untimed "${A_TARGET_MS} / ${A_SIZE}")

  # Suites in their order, with their cases.
  set(suites "")
  set(index 0)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*)\\.$")
      math(EXPR index "${index} + 1")
      set(suite_${index} "${CMAKE_MATCH_1}")
      set(cases_${index} "")
      set(suite_ms_${index} 0)
      list(APPEND suites ${index})
    elseif(line MATCHES "^  ([^ ]+)$" AND index GREATER 0)
      set(test_name "${CMAKE_MATCH_1}")
      set(full "${suite_${index}}.${test_name}")
      if(A_ONLY AND NOT DEFINED "only_${full}")
        # not on the ONLY list
      elseif(NOT suite_${index} MATCHES "(^|/)DISABLED_" AND NOT test_name MATCHES "^DISABLED_")
        list(APPEND cases_${index} "${full}")
        if(DEFINED "ms_${full}")
          set(length ${ms_${full}})
        else()
          set(length ${untimed})
        endif()
        set("length_${full}" ${length})
        math(EXPR suite_ms_${index} "${suite_ms_${index}} + ${length}")
      endif()
    endif()
  endforeach()

  if(A_MODE STREQUAL "case")
    foreach(i IN LISTS suites)
      foreach(full IN LISTS cases_${i})
        math(EXPR cost "${A_START_MS} + ${length_${full}}")
        _qn_add("${prefix}.${full}" "${full}" ${cost})
      endforeach()
    endforeach()
    return()
  endif()

  if(A_MODE STREQUAL "executable")  # with ONLY: the listed cases, one process
    set(all "")
    foreach(i IN LISTS suites)
      list(APPEND all ${cases_${i}})
    endforeach()
    if(all)
      list(JOIN all ":" filter)
      _qn_add("${prefix}" "${filter}" 1000000)
    endif()
    return()
  endif()

  # Packing: the open group takes whole suites while they fit.
  set(open_names "")
  set(open_cases "")
  set(open_ms 0)
  macro(_qn_flush)
    if(open_cases)
      list(JOIN open_names "+" joined)
      list(JOIN open_cases ":" filter)
      math(EXPR cost "${A_START_MS} + ${open_ms}")
      _qn_add("${prefix}.${joined}" "${filter}" ${cost})
    endif()
    set(open_names "")
    set(open_cases "")
    set(open_ms 0)
  endmacro()

  foreach(i IN LISTS suites)
    if(NOT cases_${i})
      continue()
    endif()
    if(suite_ms_${i} GREATER A_TARGET_MS)
      _qn_flush()
      # Parts of nearly equal length, in the suite's order.
      math(EXPR parts "(${suite_ms_${i}} + ${A_TARGET_MS} - 1) / ${A_TARGET_MS}")
      math(EXPR per_part "(${suite_ms_${i}} + ${parts} - 1) / ${parts}")
      set(part 1)
      set(chunk "")
      set(chunk_ms 0)
      foreach(full IN LISTS cases_${i})
        math(EXPR with "${chunk_ms} + ${length_${full}}")
        if(chunk AND with GREATER per_part)
          list(JOIN chunk ":" filter)
          math(EXPR cost "${A_START_MS} + ${chunk_ms}")
          _qn_add("${prefix}.${suite_${i}}#${part}" "${filter}" ${cost})
          math(EXPR part "${part} + 1")
          set(chunk "")
          set(chunk_ms 0)
        endif()
        list(APPEND chunk "${full}")
        math(EXPR chunk_ms "${chunk_ms} + ${length_${full}}")
      endforeach()
      list(JOIN chunk ":" filter)
      math(EXPR cost "${A_START_MS} + ${chunk_ms}")
      if(part EQUAL 1)
        _qn_add("${prefix}.${suite_${i}}" "${filter}" ${cost})
      else()
        _qn_add("${prefix}.${suite_${i}}#${part}" "${filter}" ${cost})
      endif()
      continue()
    endif()
    math(EXPR together "${open_ms} + ${suite_ms_${i}}")
    list(LENGTH open_names named)
    if(together GREATER A_TARGET_MS OR named EQUAL 6)  # a name of a few suites
      _qn_flush()
    endif()
    list(APPEND open_names "${suite_${i}}")
    list(APPEND open_cases ${cases_${i}})
    math(EXPR open_ms "${open_ms} + ${suite_ms_${i}}")
  endforeach()
  _qn_flush()
endfunction()

cmake_policy(POP)
