# cmake -DRUNNER=<korvo_outside_run> -DWRITER=<korvo_bench_drawing> -DFOLDER=<folder> -P outside_run_once.cmake
# The outside starts of bench/user-feel.sh, once each on a small drawing, with
# TMPDIR and XDG_RUNTIME_DIR fresh folders of their own: fails when a start
# gives no figures, when a refused call ends as if it had run, or when
# anything is left behind in either folder (the private home, the sockets
# and the lock files of shared sections).
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}/tmp" "${FOLDER}/run" "${FOLDER}/drawings")
file(CHMOD "${FOLDER}/run" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(ENV{TMPDIR} "${FOLDER}/tmp")
set(ENV{XDG_RUNTIME_DIR} "${FOLDER}/run")
set(drawing "${FOLDER}/drawings/lines.zem")
execute_process(COMMAND "${WRITER}" 2000 "${drawing}" RESULT_VARIABLE code)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "${WRITER} ended with ${code}")
endif()

execute_process(COMMAND "${RUNNER}" --no-such-option - RESULT_VARIABLE code OUTPUT_VARIABLE out)
if(NOT code STREQUAL "2" OR NOT out STREQUAL "")
  message(FATAL_ERROR "an unknown option ended with ${code} and printed '${out}'")
endif()

execute_process(COMMAND "${RUNNER}" - "${drawing}" RESULT_VARIABLE code OUTPUT_VARIABLE out)
message(STATUS "${RUNNER}: ended with ${code}:\n${out}")
set(figures "splash=capped idle_ms=[0-9]+\\.[0-9] peak_rss_kb=[1-9][0-9]*\n")
if(NOT code STREQUAL "0" OR NOT out MATCHES "^drawing=- ${figures}drawing=[^ ]*/lines\\.zem ${figures}$")
  message(FATAL_ERROR "the starts gave no figures")
endif()
file(GLOB_RECURSE left LIST_DIRECTORIES true "${FOLDER}/tmp/*" "${FOLDER}/run/*")
if(left)
  message(FATAL_ERROR "left behind: ${left}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
