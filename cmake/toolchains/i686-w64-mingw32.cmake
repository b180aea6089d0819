# Windows x86 (32-bit), cross-built with MinGW-w64. SSE2 arithmetic rounds every double as
# x86-64 does (no x87 extended precision); hosts may call with a 4-byte aligned stack.
set(CMAKE_SYSTEM_PROCESSOR x86)
set(TDL_MINGW_TRIPLE i686-w64-mingw32)
set(TDL_MINGW_ARCH_FLAGS "-msse2 -mfpmath=sse -mstackrealign")
include(${CMAKE_CURRENT_LIST_DIR}/MinGW.cmake)
