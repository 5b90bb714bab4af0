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
# A library's calls of its own functions, and its virtual tables' entries
# for them, are bound when it is linked (-Bsymbolic-functions): the dynamic
# loader then looks none of them up through every library of the program,
# at its start or at a first call. No library's function is meant to be
# replaced by another of the same name.
function(korvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
  target_include_directories(${name} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  korvo_use_library_pch(${name})
  install(TARGETS ${name} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  # For the check of the library graph (cmake/LibraryGraph.cmake).
  set_property(GLOBAL APPEND PROPERTY KORVO_LIBRARIES ${name})
endfunction()

# Test code is built to compile quickly, not to run quickly: it spends its
# time in the libraries, which keep the build type's optimisation. Line
# tables are enough for the sanitizers' stack traces. The sanitizers
# themselves stay on (they come with the global flags). -fPIC, the last of
# the position-independence flags on every test's command line, makes all
# test objects alike (Qt asks -fPIC of its users, executables get -fPIE), so
# that they can share one precompiled header.
set(KORVO_TEST_COMPILE_OPTIONS -O0 -g1 -fPIC)
# Test sources are compiled several as one unit (korvo_test_units), where
# all but the first count as included files: a test's fixture in an
# anonymous namespace would then be taken for a header's.
list(APPEND KORVO_TEST_COMPILE_OPTIONS -Wno-subobject-linkage)
# Every test executable's cases run in an order shuffled anew each run
# (CI included, through the README's test command), so that no case comes
# to lean on what an earlier one in its process left.
option(KORVO_TEST_SHUFFLE "Run each test executable's cases in a shuffled order" ON)
# How many test sources are compiled as one unit (korvo_test).
set(KORVO_TEST_BATCH 16 CACHE STRING "Test sources compiled together as one unit")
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
  # The suppressions file's lines, without its comments, as one string.
  set(suppressions_file ${PROJECT_SOURCE_DIR}/tests/support/sanitizer_leaks.supp)
  file(STRINGS ${suppressions_file} suppressions REGEX "^[^#]")
  list(JOIN suppressions "\\n" suppressions)
  korvo_configure_depends(${suppressions_file})
  set_source_files_properties(${PROJECT_SOURCE_DIR}/tests/support/test_main.cpp
    PROPERTIES COMPILE_DEFINITIONS
    "KORVO_TEST_TMP_DEFAULT=\"${CMAKE_BINARY_DIR}/testtmp\";KORVO_TEST_FONTCONFIG_FILE=\"${CMAKE_BINARY_DIR}/fontconfig/fonts.conf\";KORVO_LSAN_SUPPRESSIONS_FILE=\"${suppressions_file}\";KORVO_LSAN_SUPPRESSIONS=\"${suppressions}\\n\"")
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/testtmp)

  # A second header for the test executables that link Qt: a third of the
  # test sources reach Qt's headers through the raster surface and the
  # window-layer fixtures, and parsing them costs such a source about a
  # second. The other tests keep the smaller header, which loads quicker.
  add_library(korvo_qt_test_pch OBJECT ${PROJECT_SOURCE_DIR}/tests/support/qt_test_pch.cpp)
  # Qt's headers, but only the one definition of Qt's that every Qt user
  # has: a header made with a definition its user lacks is not used.
  target_link_libraries(korvo_qt_test_pch PRIVATE GTest::gtest)
  foreach(module Core Gui Widgets)
    target_include_directories(korvo_qt_test_pch SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt6::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_compile_definitions(korvo_qt_test_pch PRIVATE $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
  target_compile_options(korvo_qt_test_pch PRIVATE ${KORVO_TEST_COMPILE_OPTIONS})
  target_precompile_headers(korvo_qt_test_pch PRIVATE
    ${PROJECT_SOURCE_DIR}/tests/support/qt_test_pch.h)
endfunction()

# The tests' font configuration (FONTCONFIG_FILE=<build>/fontconfig/fonts.conf):
# the fonts the README installs, linked into a folder of the build's own so
# that no other font of the machine can be chosen, with korvo's aliases.
# Written once here for every test and benchmark that paints text.
set(KORVO_TEST_FONT_FILES
  opentype/noto/NotoSansCJK-Regular.ttc opentype/noto/NotoSansCJK-Bold.ttc
  opentype/noto/NotoSerifCJK-Regular.ttc opentype/noto/NotoSerifCJK-Bold.ttc
  truetype/dejavu/DejaVuSans.ttf truetype/dejavu/DejaVuSans-Bold.ttf
  truetype/dejavu/DejaVuSansMono.ttf truetype/dejavu/DejaVuSansMono-Bold.ttf
  truetype/dejavu/DejaVuSerif.ttf truetype/dejavu/DejaVuSerif-Bold.ttf)
function(korvo_test_fonts)
  set(KORVO_TEST_FONT_DIR ${CMAKE_BINARY_DIR}/fontconfig/fonts)
  set(KORVO_TEST_FONT_CACHE ${CMAKE_BINARY_DIR}/fontconfig/cache)
  file(REMOVE_RECURSE ${KORVO_TEST_FONT_DIR})
  file(MAKE_DIRECTORY ${KORVO_TEST_FONT_DIR})
  set(missing "")
  foreach(font ${KORVO_TEST_FONT_FILES})
    get_filename_component(name ${font} NAME)
    if(EXISTS /usr/share/fonts/${font})
      file(CREATE_LINK /usr/share/fonts/${font} ${KORVO_TEST_FONT_DIR}/${name} SYMBOLIC)
    else()
      list(APPEND missing /usr/share/fonts/${font})
    endif()
  endforeach()
  if(missing)
    message(WARNING "The tests paint with fonts-noto-cjk and fonts-dejavu-core; missing: ${missing}")
  endif()
  configure_file(${PROJECT_SOURCE_DIR}/data/fontconfig/fonts.conf.in
                 ${CMAKE_BINARY_DIR}/fontconfig/fonts.conf @ONLY)
  # The benchmarks of what a user feels take the machine's own fonts.
  configure_file(${PROJECT_SOURCE_DIR}/data/fontconfig/installed-fonts.conf.in
                 ${CMAKE_BINARY_DIR}/fontconfig/installed-fonts.conf @ONLY)
endfunction()

# korvo_use_qt_test_pch(TARGET): a program of the test build that is no
# korvo_test (a benchmark) takes the Qt tests' precompiled header, with the
# GoogleTest definitions the header was made with.
function(korvo_use_qt_test_pch name)
  target_compile_options(${name} PRIVATE
    $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_OPTIONS>)
  target_compile_definitions(${name} PRIVATE
    $<TARGET_PROPERTY:GTest::gtest,INTERFACE_COMPILE_DEFINITIONS>)
  target_precompile_headers(${name} REUSE_FROM korvo_qt_test_pch)
endfunction()

# korvo_configure_depends(FILE): the configure runs again when FILE changes.
# A file named by two folders would be named twice in build.ninja.
function(korvo_configure_depends file)
  get_property(named GLOBAL PROPERTY KORVO_CONFIGURE_DEPENDS)
  if(NOT file IN_LIST named)
    set_property(GLOBAL APPEND PROPERTY KORVO_CONFIGURE_DEPENDS ${file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endif()
endfunction()

# korvo_defined_names(OUT FILE [QUALIFIED]): the names FILE defines at the
# start of a line (functions, constants, classes, aliases), for
# korvo_test_units, and in OUT_opens the namespaces its using-directives
# open for the sources after it. With QUALIFIED a name defined inside the
# namespace named after the file (pair_fit_test in pair_fit_test.cpp) is
# qualified by it ("pair_fit_test::Seg"), since it cannot meet a helper of
# another source; a directive counts wherever it stands. The namespaces are
# followed by their openings ("namespace x {" alone on a line) and their
# closings ("}  // namespace ..."); a file where these do not pair up is
# read unqualified, every directive reaching the sources after it.
function(korvo_defined_names out file)
  set(qualify FALSE)
  if(ARGC GREATER 2 AND ARGV2 STREQUAL "QUALIFIED")
    set(qualify TRUE)
  endif()
  file(STRINGS ${file} lines REGEX "^([A-Za-z}]|[ \t]*using namespace |# *(define|undef) )")
  get_filename_component(stem ${file} NAME_WE)
  set(names "")
  set(directives "")
  set(stack "")
  set(paired TRUE)
  # A macro meets every later source whatever its namespace, unless the
  # file takes it back (#undef) at its end.
  set(macros "")
  set(undone "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^# *define +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND macros ${CMAKE_MATCH_1})
      continue()
    elseif(line MATCHES "^# *undef +([A-Za-z_][A-Za-z0-9_]*)")
      list(APPEND undone ${CMAKE_MATCH_1})
      continue()
    elseif(line MATCHES "^#")
      continue()
    elseif(line MATCHES "^}")
      if(qualify AND line MATCHES "^} *// *namespace")
        if(stack STREQUAL "")
          set(paired FALSE)
        else()
          list(POP_BACK stack)
        endif()
      endif()
      continue()
    endif()
    set(prefix "")
    if(qualify AND stem IN_LIST stack)
      set(prefix "${stem}::")
    endif()
    if(line MATCHES "^[ \t]*using namespace +([A-Za-z_][A-Za-z0-9_:]*)")
      set(used ${CMAKE_MATCH_1})
      # Wherever it stands, even in the namespace named after the file, a
      # directive shows the other namespace's names as if they stood at
      # file scope, where they meet the helpers of the sources before it.
      if(NOT used MATCHES "^std(::|$)")
        list(APPEND directives ${used})
      endif()
      continue()
    elseif(line MATCHES "^namespace( +([A-Za-z_][A-Za-z0-9_:]*))? *{ *$")
      if(qualify)
        if(CMAKE_MATCH_2)
          list(APPEND stack ${CMAKE_MATCH_2})
        else()
          list(APPEND stack "-")
        endif()
      endif()
      continue()
    elseif(line MATCHES "^(namespace|using namespace|template|extern \"C\")( |$)")
      continue()
    elseif(line MATCHES "^(struct|class|union|enum|enum class) +([A-Za-z_][A-Za-z0-9_]*)")
      set(word ${CMAKE_MATCH_2})
    elseif(line MATCHES "^using +([A-Za-z_][A-Za-z0-9_]*) *=")
      set(word ${CMAKE_MATCH_1})
    elseif(line MATCHES "^using ")
      continue()
    elseif(line MATCHES "^[^(=;{]*[ *&]([A-Za-z_][A-Za-z0-9_]*) *[[(={;]")
      set(word ${CMAKE_MATCH_1})
    else()
      continue()
    endif()
    if(NOT word MATCHES "^(namespace|operator|public|private|protected|inline|static|const|constexpr)$")
      list(APPEND names ${prefix}${word})
    endif()
  endforeach()
  if(macros AND undone)
    list(REMOVE_ITEM macros ${undone})
  endif()
  list(APPEND names ${macros})
  if(qualify AND (NOT paired OR NOT stack STREQUAL ""))
    korvo_defined_names(names ${file})
    set(directives ${names_opens})
  endif()
  list(REMOVE_DUPLICATES names)
  list(SORT directives)
  list(REMOVE_DUPLICATES directives)
  set(${out} ${names} PARENT_SCOPE)
  set(${out}_opens ${directives} PARENT_SCOPE)
endfunction()

# korvo_test_units(TARGET SOURCES...): the test sources are compiled up to
# KORVO_TEST_BATCH at a time as one unit, since each source alone would
# generate the same GoogleTest, standard-library and fixture code again. Two
# sources go into one unit only when no name that either defines at the
# start of a line (a function, constant, class or alias; tests keep their
# helpers at file scope or in their namespace, unindented) is the other's
# too, and none of them is defined by a header beside the other that the
# other includes. A source that keeps its helpers and cases in a namespace
# named after the file (namespace pair_fit_test { namespace { ... } } in
# pair_fit_test.cpp) shares a unit with any other whatever helper names
# they both define. A source with using-directives (other than of std),
# inside that namespace or not, shares a unit only with sources that open
# the same namespaces; one that still cannot
# share a unit (a macro that changes another's code) sets the source
# property KORVO_TEST_ALONE; a source with compile definitions of its own
# is compiled alone anyway (put them on the test target).
function(korvo_test_units name)
  set(groups 0)
  foreach(src ${ARGN})
    get_filename_component(path ${src} ABSOLUTE)
    get_source_file_property(alone ${path} KORVO_TEST_ALONE)
    get_source_file_property(defs ${path} COMPILE_DEFINITIONS)
    if(NOT path MATCHES "\\.cpp$" OR alone OR defs)
      continue()
    endif()
    # A using-directive brings a namespace's names into every source after
    # it in a unit, where they would meet that source's own helpers or those
    # of the headers it includes: a source with using-directives shares a
    # unit only with sources that open the very same namespaces, whose code
    # already sees those names beside its own.
    # A name added to a source may change its unit: read again on a change.
    korvo_configure_depends(${path})
    korvo_defined_names(own ${path} QUALIFIED)
    string(JOIN "," opens ${own_opens})
    # The names of the headers beside it that it includes: a helper of
    # another source would hide or overload one of them.
    set(seen "")
    get_filename_component(dir ${path} DIRECTORY)
    file(STRINGS ${path} includes REGEX "^#include \"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
      get_filename_component(header ${dir}/${header} ABSOLUTE)
      if(EXISTS ${header})
        korvo_configure_depends(${header})
        korvo_defined_names(found ${header})
        list(APPEND seen ${found})
      endif()
    endforeach()
    # The first unit with room where neither the source's own names meet
    # the unit's names nor the names it sees meet the unit's own.
    set(chosen "")
    foreach(g RANGE ${groups})
      list(LENGTH unit_${g} size)
      if(size GREATER_EQUAL KORVO_TEST_BATCH OR (size GREATER 0 AND NOT "${opens_${g}}" STREQUAL "${opens}"))
        continue()
      endif()
      set(meet FALSE)
      foreach(word IN LISTS own)
        if(word IN_LIST own_${g} OR word IN_LIST seen_${g})
          set(meet TRUE)
          break()
        endif()
      endforeach()
      if(NOT meet)
        foreach(word IN LISTS seen)
          if(word IN_LIST own_${g})
            set(meet TRUE)
            break()
          endif()
        endforeach()
      endif()
      if(NOT meet)
        set(chosen ${g})
        break()
      endif()
    endforeach()
    if(chosen STREQUAL "")
      math(EXPR groups "${groups} + 1")
      set(chosen ${groups})
    endif()
    list(APPEND unit_${chosen} ${path})
    set(opens_${chosen} "${opens}")
    list(APPEND own_${chosen} ${own})
    list(APPEND seen_${chosen} ${seen})
  endforeach()
  foreach(g RANGE ${groups})
    list(LENGTH unit_${g} size)
    if(size GREATER 1)
      set_source_files_properties(${unit_${g}} TARGET_DIRECTORY ${name} PROPERTIES UNITY_GROUP ${name}_${g})
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()

# korvo_links_qt(OUT LIBS...): OUT is true when one of LIBS, or a library
# they pass on to their users, is a Qt library, so that a target linking
# LIBS compiles with Qt's definitions (those the Qt test header depends on).
function(korvo_links_qt out)
  set(todo ${ARGN})
  set(seen "")
  while(todo)
    list(POP_FRONT todo lib)
    if(lib MATCHES "^Qt6::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(NOT TARGET ${lib} OR lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(passed ${lib} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND todo ${passed})
    endif()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# Where every test process leaves its GoogleTest report; .ci/run adds them
# up into the count of cases passed and failed.
set(KORVO_TEST_RESULTS_DIR ${CMAKE_BINARY_DIR}/test-results)

# korvo_test(NAME SOURCES... LIBS ... [OWN_PROCESS pattern...] [FIXTURES name...])
# A GoogleTest executable. CTest runs all its cases in one process, since a
# process start under the sanitizers costs more than most cases. Cases that
# need a process of their own (they fork peers, use named shared memory, or
# change process-wide settings such as the environment) are named by
# GoogleTest filter patterns after OWN_PROCESS ("Suite.*", "Suite.Case");
# each of them becomes a CTest test of its own instead. FIXTURES names CTest
# fixtures those own-process cases need set up first.
# The shared test main (tests/support/test_main.cpp) gives every process
# Qt's offscreen platform, a temporary folder root in KORVO_TEST_TMP and the
# sanitizer defaults; cases make their own home, settings and
# shared-memory names under it, since CTest runs processes in parallel.
function(korvo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;OWN_PROCESS;FIXTURES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} korvo_test_main GTest::gtest
                        GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_options(${name} PRIVATE ${KORVO_TEST_COMPILE_OPTIONS})
  korvo_test_units(${name} ${ARG_SOURCES})
  korvo_links_qt(uses_qt ${ARG_LIBS})
  if(uses_qt)
    target_precompile_headers(${name} REUSE_FROM korvo_qt_test_pch)
  else()
    target_precompile_headers(${name} REUSE_FROM korvo_test_main)
  endif()

  set(whole_run ${name})
  set(fixtures "")
  if(ARG_FIXTURES)
    list(JOIN ARG_FIXTURES ";" fixture_list)
    set(fixtures FIXTURES_REQUIRED "${fixture_list}")
  endif()
  if(ARG_OWN_PROCESS)
    list(JOIN ARG_OWN_PROCESS ":" own)
    list(APPEND whole_run "--gtest_filter=-${own}")
    gtest_discover_tests(${name}
      TEST_FILTER "${own}"
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      XML_OUTPUT_DIR ${KORVO_TEST_RESULTS_DIR}
      PROPERTIES TIMEOUT 300 ${fixtures})
  endif()
  # With KORVO_TEST_SHUFFLE the cases run in an order shuffled anew each
  # run, so that none comes to lean on what another left behind; the seed
  # stands in the output, and --gtest_random_seed=N replays a failing order.
  set(shuffle "")
  if(KORVO_TEST_SHUFFLE)
    set(shuffle --gtest_shuffle)
  endif()
  add_test(NAME ${name}
           COMMAND ${whole_run} ${shuffle} --gtest_output=xml:${KORVO_TEST_RESULTS_DIR}/${name}.xml)
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
endfunction()
# korvo_loaded_libraries(TARGET LIBRARY...): TARGET opens the LIBRARYs at
# their first use (platform/loaded_library.h) instead of linking them; they
# are built before TARGET, into the folder of the tree's libraries where the
# loader looks, and the package lays them out beside the programs' own
# (global property KORVO_LOADED_LIBRARIES).
function(korvo_loaded_libraries name)
  add_dependencies(${name} ${ARGN})
  set_property(GLOBAL APPEND PROPERTY KORVO_LOADED_LIBRARIES ${ARGN})
endfunction()

# korvo_program_lookup_order(TARGET): the dynamic loader looks every symbol
# that a library of the program binds at its start up through all the
# loaded libraries, in the order they were loaded (the program's own list
# first, then each library's list, level by level), and matches every
# library's list of needed libraries against the libraries loaded so far,
# again from the first. Both cost by how far down that order a library
# lies, times how often it is looked for. The program names first, in this
# order, the libraries where most of the start's lookups end and most
# needed lists find their entries: Qt, the C and C++ runtimes, the platform
# layer, the system libraries under Qt that bind their own symbols through
# the whole order (ICU, D-Bus, systemd, HarfBuzz, X11, ...), then the tree's
# libraries and the rest of the system's by how much earlier places save.
# The order is the one a search found cheapest for both costs together
# (tools/lookup_order.py, over the bindings of a start counted with
# LD_DEBUG=bindings); it is found again so when libraries come or go.
# Nothing else changes: only the names that several libraries define alike
# (the copies of C++ templates and their type information, the inline
# variables) bind to another of their copies, still one for every library. The system libraries are found among
# those Qt's widgets library loads (ldd, at the configure); one a machine
# does not have is left out. The sanitizer builds keep their runtime first.
set(KORVO_LOOKUP_ORDER
  Qt6::Core libstdc++.so libc.so Qt6::Gui platform libicuuc.so libdbus-1.so ZemInfo Qt6::Widgets draw
  libQt6DBus.so libm.so libgcc_s.so workset korvo_cmd_shared libsystemd.so korvo_cmd_machine libharfbuzz.so
  viewset libX11.so libpng16.so geomkit korvo_app libfreetype.so korvo_cmd_shape korvo_cmd_structure
  singleset objset wallset libzstd.so gridset arcset PeerLink measureset pillarset libb2.so korvo_cmd_civil
  balloonset labelset RebarDimList openset bodyset polyset korvo_cmd_settings signset hatchset CrossList
  RebarMarkList SheetFrameList SurveyPtList splineset steelset RouteList libmd.so stairset IsoLineList
  korvo_cmd_drawing mtextset clothoidset framelines korvo_cmd_hatch RebarList drawset liblzma.so
  korvo_cmd_edit navigate bitmapset libglib-2.0.so korvo_cmd_layer libdouble-conversion.so libz.so
  libfontconfig.so korvo_cmd_rebar platform_wnd korvo_cmd_select libgpg-error.so korvo_cmd_text libpcre2-8.so
  korvo_cmd_fitting korvo_cmd_dimension korvo_cmd_wall korvo_cmd_objects korvo_cmd_delete korvo_cmd_array)
function(korvo_program_lookup_order name)
  # The tree's libraries stand before system libraries in that order (and
  # in any build, before those the system's own libraries load): a name of
  # ours that is also a system library's would take over its calls.
  find_package(Python3 COMPONENTS Interpreter)
  if(Python3_Interpreter_FOUND AND CMAKE_READELF)
    add_test(NAME ${name}_symbol_clashes
             COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_symbol_clashes.py
                     ${CMAKE_READELF} $<TARGET_FILE:${name}> ${CMAKE_LIBRARY_OUTPUT_DIRECTORY})
  endif()
  if(KORVO_SANITIZE OR KORVO_TSAN)
    return()
  endif()
  get_target_property(widgets Qt6::Widgets LOCATION)
  execute_process(COMMAND ldd ${widgets} OUTPUT_VARIABLE loaded RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    set(loaded "")
  endif()
  set(first "")
  foreach(entry IN LISTS KORVO_LOOKUP_ORDER)
    if(TARGET ${entry})
      list(APPEND first "$<TARGET_FILE:${entry}>")
    else()
      string(REPLACE "." "\\." soname ${entry})
      string(REPLACE "+" "\\+" soname ${soname})
      if(loaded MATCHES "[\t ]${soname}[.0-9]* => ([^\t\n ]+)")
        list(APPEND first ${CMAKE_MATCH_1})
      endif()
    endif()
  endforeach()
  target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed" ${first} "LINKER:--pop-state")
endfunction()
