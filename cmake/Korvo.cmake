# Helpers shared by every library and program of the tree.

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
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# korvo_test(NAME SOURCES... LIBS ...)
# A GoogleTest executable whose cases become CTest tests. The shared test
# main (tests/support/test_main.cpp) gives every case Qt's offscreen
# platform, a temporary folder root in KORVO_TEST_TMP and the sanitizer
# defaults; cases make their own home, settings and shared-memory names
# under it, since CTest runs them in parallel.
function(korvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} korvo_test_main GTest::gtest
                        GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()
