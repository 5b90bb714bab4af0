# Helpers shared by every library and program of the tree.

# The standard headers that nearly every library source includes are parsed
# once: one precompiled header, owned by korvo_library_pch and reused by
# every library. Reuse needs the same code-generation flags, so the owner
# is built like the libraries (position-independent, the build type's
# optimisation) and has no definitions of its own.
function(korvo_library_support)
  add_library(korvo_library_pch OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/library_pch.cpp)
  target_precompile_headers(korvo_library_pch PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/library_pch.h)
endfunction()

# korvo_use_library_pch(TARGET): a library target not made by korvo_library
# (a static helper library) takes the shared header too.
function(korvo_use_library_pch name)
  target_precompile_headers(${name} REUSE_FROM korvo_library_pch)
endfunction()

# korvo_library(NAME SOURCES... [LIBS ...] [QT])
# One shared library per deliverable; the library's public headers live in
# its include/ folder and the tree's shared records in the top include/.
function(korvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  korvo_use_library_pch(${name})
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# Test code is built to compile quickly, not to run quickly: it spends its
# time in the libraries, which keep the build type's optimisation. Line
# tables are enough for the sanitizers' stack traces. The sanitizers
# themselves stay on (they come with the global flags). -fPIC, the last of
# the position-independence flags on every test's command line, makes all
# test objects alike (Qt asks -fPIC of its users, executables get -fPIE), so
# that they can share one precompiled header.
set(KORVO_TEST_COMPILE_OPTIONS -O0 -g1 -fPIC)
if(KORVO_SANITIZE)
  # The same address checks, made by calls instead of inline code: test code
  # runs briefly, and its objects become smaller and quicker to compile.
  list(APPEND KORVO_TEST_COMPILE_OPTIONS --param=asan-instrumentation-with-call-threshold=0)
endif()

# One precompiled header of GoogleTest and the standard headers that most
# tests include, built once (with korvo_test_main) and reused by every test
# executable. Reuse needs the same code-generation flags everywhere.
function(korvo_test_support)
  add_library(korvo_test_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp)
  target_link_libraries(korvo_test_main PUBLIC GTest::gtest)
  target_compile_options(korvo_test_main PRIVATE ${KORVO_TEST_COMPILE_OPTIONS})
  target_precompile_headers(korvo_test_main PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/support/test_pch.h)
  # On the source alone: a definition of the whole target would also go into
  # the header's compile and make it unusable for the tests.
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp
    PROPERTIES COMPILE_DEFINITIONS KORVO_TEST_TMP_DEFAULT="${CMAKE_BINARY_DIR}/testtmp")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testtmp)
endfunction()

# Where every test process leaves its GoogleTest report; .ci/run adds them
# up into the count of cases passed and failed.
set(KORVO_TEST_RESULTS_DIR ${CMAKE_BINARY_DIR}/test-results)

# korvo_test(NAME SOURCES... LIBS ... [OWN_PROCESS pattern...])
# A GoogleTest executable. CTest runs all its cases in one process, since a
# process start under the sanitizers costs more than most cases. Cases that
# need a process of their own (they fork peers, use named shared memory, or
# change process-wide settings such as the environment) are named by
# GoogleTest filter patterns after OWN_PROCESS ("Suite.*", "Suite.Case");
# each of them becomes a CTest test of its own instead.
# The shared test main (tests/support/test_main.cpp) gives every process
# Qt's offscreen platform, a temporary folder root in KORVO_TEST_TMP and the
# sanitizer defaults; cases make their own home, settings and
# shared-memory names under it, since CTest runs processes in parallel.
function(korvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;OWN_PROCESS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} korvo_test_main GTest::gtest
                        GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(${name} PRIVATE ${KORVO_TEST_COMPILE_OPTIONS})
  target_precompile_headers(${name} REUSE_FROM korvo_test_main)

  set(whole_run ${name})
  if(ARG_OWN_PROCESS)
    list(JOIN ARG_OWN_PROCESS ":" own)
    list(APPEND whole_run "--gtest_filter=-${own}")
    gtest_discover_tests(${name}
      TEST_FILTER "${own}"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      XML_OUTPUT_DIR ${KORVO_TEST_RESULTS_DIR}
      PROPERTIES TIMEOUT 300)
  endif()
  # The cases run in an order shuffled anew each run, so that none comes to
  # lean on what another left behind; the seed stands in the output, and
  # --gtest_random_seed=N replays a failing order.
  add_test(NAME ${name}
           COMMAND ${whole_run} --gtest_shuffle --gtest_output=xml:${KORVO_TEST_RESULTS_DIR}/${name}.xml)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()

# korvo_program_lookup_order(TARGET): the dynamic loader looks every symbol
# of the program's start up through the libraries in the order they were
# loaded, and the system's own libraries bind most of them (their own
# functions among them). Named first on the program's link line, Qt and the
# C and C++ runtimes come first in that order and their dependencies right
# after the program's first level of libraries, so that a lookup passes over
# fewer of the tree's libraries on its way. Only the names that several
# libraries define alike (the copies of C++ templates and their type
# information) bind to another of those copies, the same for every library.
# The sanitizer builds keep their runtime first.
function(korvo_program_lookup_order name)
  if(KORVO_SANITIZE OR KORVO_TSAN)
    return()
  endif()
  target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed"
    "$<TARGET_FILE:Qt6::Widgets>" "$<TARGET_FILE:Qt6::Gui>" "$<TARGET_FILE:Qt6::Core>"
    -l:libstdc++.so.6 -l:libm.so.6 -l:libc.so.6 "LINKER:--pop-state")
endfunction()
