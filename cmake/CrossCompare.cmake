# A cross build for another processor (cmake/aarch64-linux-gnu.cmake) runs
# its tests under CMAKE_CROSSCOMPILING_EMULATOR, and compares each plug-in's
# table of calls with the same drivers built natively, which this builds
# alongside as an external project.
include(${CMAKE_SOURCE_DIR}/cmake/NativeCalls.cmake)

# Plug-ins whose outputs are new doubles made by arithmetic; the finders'
# outputs are copies of their inputs.
set(_computing_plugins cosine_interp uniform_grid)
foreach(name IN LISTS MEXPLUG_PLUGINS)
  if(name IN_LIST _computing_plugins)
    set(_kind computes)
  else()
    set(_kind copies)
  endif()
  add_test(NAME ${name}_calls_match_native
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/cross/compare_calls.sh ${CMAKE_BINARY_DIR}/calls-compared ${_kind}
            ${MEXPLUG_NATIVE_DIR}/calls/mexcall_${name} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:mexcall_${name}>)
  set_tests_properties(${name}_calls_match_native PROPERTIES LABELS calls)
endforeach()
