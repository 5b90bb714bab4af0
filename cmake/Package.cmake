# korvo_package: the package a user unpacks and installs from, in
# build/package/: the installer `setup` at its root and "ZEMP50" below it,
# laid out as the installation is (bin/: the programs; lib/: the system's
# own shared libraries, which the programs find through the RPATH
# $ORIGIN/../lib, and those they load at their first use, which the loader
# opens from the folder of its own; DATA: the defaults the generators make; USER; VENSA: one
# small drawing per catalogue folder until the owner's parts come; icons/:
# the program icon at the hicolor theme's sizes; korvo.pdf, the manual the
# build writes, apps/korvo/manual/). ".korvo-package" lists
# every file of the package with its size, so that the main program later
# removes exactly those; korvo-package.tar.gz holds the folder. The programs
# and libraries go without their debug information, which is most of their
# size: it is kept beside the package in package-debug/ (one .debug file for
# each, which the stripped file names for a debugger) and
# korvo-package-debug.tar.gz.
#
# Named korvo_package, not package: CMake keeps that name for CPack.
#
# This file is also the script the target runs (cmake -P).

if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(korvo_package_programs korvo plotdrv libmanager zemmail setup)
  set(korvo_package_files "")
  set(korvo_package_targets "")
  foreach(program IN LISTS korvo_package_programs)
    if(TARGET ${program})
      # The package's search path, set in place of the build's: the build
      # leaves room for it in the program only for an installed program
      # that knows it.
      set_target_properties(${program} PROPERTIES INSTALL_RPATH "\$ORIGIN/../lib:\$ORIGIN/ZEMP50/lib")
      install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
      list(APPEND korvo_package_files "$<TARGET_FILE:${program}>")
      list(APPEND korvo_package_targets ${program})
    endif()
  endforeach()
  list(JOIN korvo_package_files "|" korvo_package_joined)
  # The libraries the programs load at their first use, linked by none of
  # them (korvo_loaded_libraries): laid out beside the others all the same.
  get_property(korvo_package_loaded GLOBAL PROPERTY KORVO_LOADED_LIBRARIES)
  list(REMOVE_DUPLICATES korvo_package_loaded)
  set(korvo_package_loaded_files "")
  foreach(library IN LISTS korvo_package_loaded)
    list(APPEND korvo_package_loaded_files "$<TARGET_FILE:${library}>")
  endforeach()
  list(JOIN korvo_package_loaded_files "|" korvo_package_loaded_joined)
  add_custom_target(korvo_package
    COMMAND ${CMAKE_COMMAND}
      "-DPACKAGE_DIR=${CMAKE_BINARY_DIR}/package"
      "-DPACKAGE_ARCHIVE=${CMAKE_BINARY_DIR}/korvo-package.tar.gz"
      "-DPROGRAMS=${korvo_package_joined}"
      "-DLOADED=${korvo_package_loaded_joined}"
      "-DLIBRARY_DIR=${CMAKE_BINARY_DIR}/lib"
      "-DDEFAULTS_DIR=${KORVO_DEFAULTS_BUILD_DIR}"
      "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
      "-DCATALOGUE_FOLDERS=$<TARGET_FILE:setup_catalogue_folders>"
      "-DPROGRAM_ICONS=$<TARGET_FILE:setup_program_icons>"
      "-DMANUAL=${KORVO_MANUAL_FILE}"
      "-DSTRIP=${CMAKE_STRIP}"
      "-DOBJCOPY=${CMAKE_OBJCOPY}"
      "-DDEBUG_DIR=${CMAKE_BINARY_DIR}/package-debug"
      "-DDEBUG_ARCHIVE=${CMAKE_BINARY_DIR}/korvo-package-debug.tar.gz"
      -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Laying out the package in ${CMAKE_BINARY_DIR}/package"
    VERBATIM)
  add_dependencies(korvo_package korvo_defaults setup_catalogue_folders setup_program_icons ${korvo_package_targets}
                   ${korvo_package_loaded})
  if(TARGET korvo_manual_pdf)
    add_dependencies(korvo_package korvo_manual_pdf)
  endif()
  return()
endif()

# ---------------------------------------------------------------- the layout

set(z ${PACKAGE_DIR}/ZEMP50)
file(REMOVE_RECURSE ${PACKAGE_DIR})
file(MAKE_DIRECTORY ${z}/bin ${z}/lib ${z}/DATA ${z}/USER)

string(REPLACE "|" ";" programs "${PROGRAMS}")
set(placed "")
foreach(program IN LISTS programs)
  get_filename_component(name ${program} NAME)
  file(COPY ${program} DESTINATION ${z}/bin)
  list(APPEND placed ${z}/bin/${name})
  if(name STREQUAL "setup")
    file(COPY ${program} DESTINATION ${PACKAGE_DIR})
    list(APPEND placed ${PACKAGE_DIR}/setup)
  endif()
endforeach()

# The system's own libraries the programs load, linked or at their first
# use, and what those link; the platform's stay the platform's.
string(REPLACE "|" ";" loaded "${LOADED}")
# The build's programs and libraries name their folder's neighbour lib/
# relative to themselves, so a library is found as bin/../lib/ or lib/../lib/.
get_filename_component(build_dir ${LIBRARY_DIR} DIRECTORY)
file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES ${programs}
  LIBRARIES ${loaded}
  RESOLVED_DEPENDENCIES_VAR libraries
  UNRESOLVED_DEPENDENCIES_VAR unresolved
  DIRECTORIES ${LIBRARY_DIR}
  PRE_INCLUDE_REGEXES ".*"
  POST_INCLUDE_REGEXES "^${LIBRARY_DIR}/" "^${build_dir}/(bin|lib)/\\.\\./lib/"
  POST_EXCLUDE_REGEXES ".*")
list(APPEND libraries ${loaded})
set(found "")
foreach(library IN LISTS libraries)
  # The folder's own name, its links kept: the programs load by those.
  get_filename_component(collapsed ${library} ABSOLUTE)
  list(APPEND found ${collapsed})
endforeach()
set(libraries ${found})
list(REMOVE_DUPLICATES libraries)
foreach(library IN LISTS libraries)
  get_filename_component(name ${library} NAME)
  file(COPY ${library} DESTINATION ${z}/lib FOLLOW_SYMLINK_CHAIN)
  # A library that loads none of ours has no search path to change.
  unset(rpath)
  unset(runpath)
  file(READ_ELF ${z}/lib/${name} RPATH rpath RUNPATH runpath)
  if(rpath OR runpath)
    file(RPATH_SET FILE ${z}/lib/${name} NEW_RPATH "\$ORIGIN")
  endif()
endforeach()
foreach(program IN LISTS placed)
  file(RPATH_SET FILE ${program} NEW_RPATH "\$ORIGIN/../lib:\$ORIGIN/ZEMP50/lib")
endforeach()
# A versioned name's link is a link: the package holds only files.
file(GLOB links LIST_DIRECTORIES false ${z}/lib/*)
foreach(file IN LISTS links)
  if(IS_SYMLINK ${file})
    file(REAL_PATH ${file} real)
    file(REMOVE ${file})
    file(COPY_FILE ${real} ${file})
  endif()
endforeach()

# The debug information out of the programs and libraries, into files of
# their own beside the package.
if(NOT STRIP OR NOT OBJCOPY)
  message(FATAL_ERROR "No strip or objcopy to take the debug information out of the package (STRIP, OBJCOPY)")
endif()
file(REMOVE_RECURSE ${DEBUG_DIR})
file(GLOB binaries LIST_DIRECTORIES false ${z}/bin/* ${z}/lib/*)
list(APPEND binaries ${PACKAGE_DIR}/setup)
foreach(binary IN LISTS binaries)
  file(RELATIVE_PATH relative ${PACKAGE_DIR} ${binary})
  get_filename_component(sub ${relative} DIRECTORY)
  file(MAKE_DIRECTORY ${DEBUG_DIR}/${sub})
  set(debug ${DEBUG_DIR}/${relative}.debug)
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${binary} ${debug} RESULT_VARIABLE kept)
  if(kept EQUAL 0)
    execute_process(COMMAND ${STRIP} --strip-debug ${binary} RESULT_VARIABLE kept)
  endif()
  if(kept EQUAL 0)
    execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=${debug} ${binary} RESULT_VARIABLE kept)
  endif()
  if(NOT kept EQUAL 0)
    message(FATAL_ERROR "The debug information could not be taken out of ${binary}: ${kept}")
  endif()
endforeach()
get_filename_component(debug_parent ${DEBUG_DIR} DIRECTORY)
get_filename_component(debug_folder ${DEBUG_DIR} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${DEBUG_ARCHIVE} ${debug_folder}
  WORKING_DIRECTORY ${debug_parent} RESULT_VARIABLE tarred)
if(NOT tarred EQUAL 0)
  message(FATAL_ERROR "The debug archive could not be made: ${tarred}")
endif()

file(GLOB defaults LIST_DIRECTORIES false ${DEFAULTS_DIR}/*)
file(COPY ${defaults} DESTINATION ${z}/DATA)

# One drawing per catalogue folder (catalogue_parts.h, listed by the
# installer's own tool), so the library entries lead somewhere until the
# owner's parts come.
execute_process(COMMAND ${CATALOGUE_FOLDERS} OUTPUT_VARIABLE catalogue RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "The catalogue folders could not be listed: ${listed}")
endif()
string(STRIP "${catalogue}" catalogue)
string(REPLACE "\n" ";" catalogue "${catalogue}")
file(GLOB drawings ${DEFAULTS_DIR}/*.zem)
list(SORT drawings)
list(GET drawings 0 drawing)
foreach(folder IN LISTS catalogue)
  file(MAKE_DIRECTORY "${z}/${folder}")
  file(COPY_FILE ${drawing} "${z}/${folder}/sample.zem")
endforeach()

# The program icon at the hicolor theme's sizes, from the installer's icon.
file(MAKE_DIRECTORY ${z}/icons)
execute_process(COMMAND ${PROGRAM_ICONS} ${z}/icons RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "The program icons could not be made: ${drawn}")
endif()

# The manual, where setup copies it from and the Help menu opens it.
if(NOT EXISTS "${MANUAL}")
  message(FATAL_ERROR "The manual ${MANUAL} was not written")
endif()
file(COPY_FILE ${MANUAL} ${z}/korvo.pdf)

# The package's own list: every file with its size.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${PACKAGE_DIR} ${PACKAGE_DIR}/*)
list(SORT files)
set(manifest "KORVO-PACKAGE 1\n")
foreach(file IN LISTS files)
  file(SIZE ${PACKAGE_DIR}/${file} size)
  string(APPEND manifest "${size} ${file}\n")
endforeach()
file(WRITE ${PACKAGE_DIR}/.korvo-package "${manifest}")

get_filename_component(parent ${PACKAGE_DIR} DIRECTORY)
get_filename_component(folder ${PACKAGE_DIR} NAME)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar czf ${PACKAGE_ARCHIVE} ${folder}
  WORKING_DIRECTORY ${parent} RESULT_VARIABLE tarred)
if(NOT tarred EQUAL 0)
  message(FATAL_ERROR "The package archive could not be made: ${tarred}")
endif()
