# korvo_resources(<target> <file.krc> <symbol>)
# Compiles a program's resource file with krc at build time (again whenever
# the file or the compiler changes) and adds the generated source, which
# defines `const ResourceModule <symbol>`, to the target. The program
# registers the module with RegisterResourceModule(&<symbol>) at start.
function(korvo_resources target file symbol)
  get_filename_component(input ${file} ABSOLUTE)
  get_filename_component(stem ${file} NAME_WE)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}_resources.cpp)
  add_custom_command(
    OUTPUT ${output}
    COMMAND krc ${input} ${output} ${symbol}
    DEPENDS krc ${input}
    COMMENT "Compiling resources ${stem}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
