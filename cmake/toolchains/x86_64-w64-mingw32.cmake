# Windows x86-64, cross-built with MinGW-w64.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TDL_MINGW_TRIPLE x86_64-w64-mingw32)
set(TDL_MINGW_ARCH_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
