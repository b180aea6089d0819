# tdl_check_windows_module(<target> EXPORTS <name>...)
#
# After each link of the Windows module <target>, reads its export and import tables with
# objdump and fails the build unless it exports exactly the names given (as written, so
# decorated names must be given decorated) and imports only Windows system DLLs. The plug-in
# deliverables of every format use it.
function(tdl_check_windows_module target)
  cmake_parse_arguments(C "" "" "EXPORTS" ${ARGN})
  find_program(TDL_OBJDUMP NAMES ${TDL_MINGW_TRIPLE}-objdump objdump REQUIRED)
  string(REPLACE ";" "," exports "${C_EXPORTS}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TDL_OBJDUMP} -DMODULE=$<TARGET_FILE:${target}>
      "-DEXPORTS=${exports}" -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsModule.cmake
    VERBATIM)
endfunction()
