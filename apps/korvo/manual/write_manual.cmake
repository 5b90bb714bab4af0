# Run by the korvo_manual_pdf target (cmake -P): takes the manual's pictures
# with korvo's own screenshot mode on Qt's offscreen platform, in a home,
# configuration and runtime folder of their own (a korvo the user runs is
# neither asked nor touched), then writes the manual from them.
#
# In: KORVO, MANUAL, SAMPLE (the programs), DEFAULTS_DIR (a new home's DATA),
# FONTCONFIG, SOURCE_DIR, OUTPUT (korvo.pdf), INDEX, WORK (a scratch folder).


cmake_minimum_required(VERSION 3.20)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# In a sanitizer build: the window system's libraries keep a little memory
# to the end.
file(WRITE ${WORK}/program.lsan "leak:libdbus-1.so\nleak:libfontconfig.so\nleak:libxcb\nleak:libX11\n")
# Each run of a program in a fresh home of its own: a home's first start
# shows the drawing on its command line at once.
function(fresh_environment name)
  set(w ${WORK}/${name})
  file(MAKE_DIRECTORY ${w}/home ${w}/config ${w}/data ${w}/runtime)
  file(CHMOD ${w}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(environment
    QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE=${FONTCONFIG} KORVO_HOME=${w}/home
    XDG_CONFIG_HOME=${w}/config XDG_DATA_HOME=${w}/data XDG_RUNTIME_DIR=${w}/runtime
    KORVO_SHM_TAG=manual-${name} KORVO_SLEEP_LIMIT_MS=0 DBUS_SESSION_BUS_ADDRESS=unix:path=${w}/no-bus
    KORVO_MESSAGES=${w}/messages.txt LSAN_OPTIONS=suppressions=${WORK}/program.lsan PARENT_SCOPE)
endfunction()

# The start, and the first drawing (lines, texts, dimension marks) opened
# in its window.
execute_process(COMMAND ${SAMPLE} ${WORK}/first.zem RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "The manual's first drawing could not be made: ${made}")
endif()
set(pictures "")
foreach(shot IN ITEMS start drawing)
  fresh_environment(${shot})
  set(opened "")
  if(shot STREQUAL "drawing")
    set(opened ${WORK}/first.zem)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} KORVO_SCREENSHOT=${WORK}/${shot}.png
                          ${KORVO} ${opened}
                  RESULT_VARIABLE taken OUTPUT_VARIABLE said ERROR_VARIABLE said TIMEOUT 120)
  if(NOT taken EQUAL 0 OR NOT EXISTS ${WORK}/${shot}.png)
    message(FATAL_ERROR "korvo took no picture of the ${shot} for the manual: ${taken}\n${said}")
  endif()
  list(APPEND pictures ${WORK}/${shot}.png)
endforeach()

fresh_environment(manual)
execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                        ${MANUAL} ${OUTPUT}.part ${INDEX} ${SOURCE_DIR} ${pictures}
                RESULT_VARIABLE written OUTPUT_VARIABLE said ERROR_VARIABLE said TIMEOUT 300)
if(NOT written EQUAL 0)
  file(REMOVE ${OUTPUT}.part)
  message(FATAL_ERROR "The manual could not be written: ${written}\n${said}")
endif()
# What the writer tells of the manual, without the font warnings of Qt.
string(REGEX MATCHALL "korvo_manual: [^\n]*" told "${said}")
foreach(line IN LISTS told)
  message(STATUS "${line}")
endforeach()
file(RENAME ${OUTPUT}.part ${OUTPUT})
if(NOT KEEP)
  file(REMOVE_RECURSE ${WORK})
endif()

