# The graph of the tree's libraries, written at generate time into
# library_graph.txt for the check tools/check_library_graph.py runs as the
# test library_graph: one line per library of platform/, outside/ and libs/
# (those korvo_library made, and the static listcommon), its source folder
# and the libraries it links, as the build links them.
get_property(korvo_graph_libraries GLOBAL PROPERTY KORVO_LIBRARIES)
if(TARGET listcommon)
  list(APPEND korvo_graph_libraries listcommon)
endif()
set(korvo_graph "")
foreach(library IN LISTS korvo_graph_libraries)
  get_target_property(folder ${library} SOURCE_DIR)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
  string(APPEND korvo_graph "${library}\t${folder}\t$<JOIN:$<TARGET_PROPERTY:${library},LINK_LIBRARIES>,;>\n")
endforeach()
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/library_graph.txt CONTENT "${korvo_graph}")
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME library_graph COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/check_library_graph.py
           ${CMAKE_BINARY_DIR}/library_graph.txt ${PROJECT_SOURCE_DIR})
endif()
