# tdl_windows_deliverable(<target> FORMAT <name> EXPORTS <name>...)
#
# Makes the Windows module <target> a plug-in DLL as hosts and users get it:
# - a version resource: product "Tarvix Duskline", maker "Tarvix", the project's version, and a
#   file description naming the format <name> and the architecture;
# - after each link its debug information moves into <file>.debug beside it (kept for crash
#   analysis; the DLL names it in a .gnu_debuglink section) and the DLL is stripped;
# - then CheckWindowsModule.cmake reads the DLL and fails the build unless it exports exactly
#   the names given (as written, so decorated names must be given decorated), imports only
#   Windows system DLLs, carries no debug section, carries the version resource above and stays
#   under the size limit.
# The plug-in deliverables of every format use it.
set(TDL_PRODUCT_DISPLAY_NAME "Tarvix Duskline")
set(TDL_MAKER_NAME "Tarvix")
# A plug-in DLL is about 1.6 MB: its code and the editor's images.
set(TDL_WINDOWS_MODULE_MAX_BYTES 2500000)

function(tdl_windows_deliverable target)
  cmake_parse_arguments(C "" "FORMAT" "EXPORTS" ${ARGN})
  find_program(TDL_OBJDUMP NAMES ${TDL_MINGW_TRIPLE}-objdump objdump REQUIRED)
  find_program(TDL_OBJCOPY NAMES ${TDL_MINGW_TRIPLE}-objcopy objcopy REQUIRED)
  find_program(TDL_WINDRES NAMES ${TDL_MINGW_TRIPLE}-windres windres REQUIRED)
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(arch x86-64)
  else()
    set(arch x86)
  endif()
  set(description "${TDL_PRODUCT_DISPLAY_NAME} ${C_FORMAT} plug-in (Windows ${arch})")
  set(rc "${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionResource.rc.in "${rc}" @ONLY)
  target_sources(${target} PRIVATE "${rc}")

  string(REPLACE ";" "," exports "${C_EXPORTS}")
  set(file $<TARGET_FILE_NAME:${target}>)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${TDL_OBJCOPY} --only-keep-debug ${file} ${file}.debug
    COMMAND ${TDL_OBJCOPY} --strip-all --add-gnu-debuglink=${file}.debug ${file}
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${TDL_OBJDUMP} -DWINDRES=${TDL_WINDRES} -DMODULE=${file}
      "-DEXPORTS=${exports}" -DMAX_BYTES=${TDL_WINDOWS_MODULE_MAX_BYTES}
      "-DPRODUCT=${TDL_PRODUCT_DISPLAY_NAME}" "-DMAKER=${TDL_MAKER_NAME}"
      -DVERSION=${PROJECT_VERSION} "-DDESCRIPTION=${description}"
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckWindowsModule.cmake
    WORKING_DIRECTORY $<TARGET_FILE_DIR:${target}>
    VERBATIM)
endfunction()
