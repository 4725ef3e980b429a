# Help text: MATLAB and Octave take the help of a MEX function from a
# comment-only <name>.m in the same folder, so each plug-in's help file
# (plugins/<name>.m) and the list of them all (plugins/Contents.m) are copied
# next to the plug-ins. A plug-in without a help file stops the
# configuration.
function(mexplug_copy_help_files target dir)
  set(files "")
  foreach(name IN LISTS MEXPLUG_PLUGINS)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/plugins/${name}.m)
      message(FATAL_ERROR "plug-in ${name} has no help file plugins/${name}.m")
    endif()
    list(APPEND files ${name}.m)
  endforeach()
  list(APPEND files Contents.m)
  set(outputs "")
  foreach(file IN LISTS files)
    add_custom_command(OUTPUT ${dir}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/plugins/${file} ${dir}/${file}
      DEPENDS ${CMAKE_SOURCE_DIR}/plugins/${file}
      COMMENT "Copying help ${file}" VERBATIM)
    list(APPEND outputs ${dir}/${file})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
