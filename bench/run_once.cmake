# cmake -DPROGRAM=<benchmark program> -DFOLDER=<folder> [-DARGS=<flags;...>] -P run_once.cmake
# One pass of a benchmark program through its cases, with TMPDIR and
# XDG_RUNTIME_DIR fresh folders of its own: fails when the program does not
# end with 0 (a case stopped with an error, a crash, an abort, a leak) or
# leaves anything in either (its home and drawings in the one, the lock
# files of shared sections still open in the other).
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/tmp" "${FOLDER}/run")
file(CHMOD "${FOLDER}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{TMPDIR} "${FOLDER}/tmp")
set(ENV{XDG_RUNTIME_DIR} "${FOLDER}/run")
string(TIMESTAMP started "%s")
execute_process(COMMAND "${PROGRAM}" ${ARGS} RESULT_VARIABLE code)
string(TIMESTAMP ended "%s")
math(EXPR seconds "${ended} - ${started}")
message(STATUS "${PROGRAM} ${ARGS}: ended with ${code} after ${seconds} s")
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${PROGRAM} ended with ${code}")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true "${FOLDER}/tmp/*" "${FOLDER}/run/*")
if(left)
  message(FATAL_ERROR "${PROGRAM} left behind: ${left}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
