# What both MinGW-w64 cross toolchains share. The including file sets TDL_MINGW_TRIPLE and
# TDL_MINGW_ARCH_FLAGS first.
#
# The posix thread model compilers (the win32 one has no std::mutex). Every binary is linked
# statically against libgcc, libstdc++ and winpthread, so a host needs none of MinGW's DLLs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${TDL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TDL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${TDL_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${TDL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The static libpng built by scripts/windows-deps.sh, found like any installed package: in
# TDL_WINDEPS_PREFIX when the environment names it, else where the script puts it by default.
# The project says what to run when it is missing (platform/graphics).
include(${CMAKE_CURRENT_LIST_DIR}/WindowsDepsPrefix.cmake)
if("$ENV{TDL_WINDEPS_PREFIX}" STREQUAL "")
  set(TDL_WINDEPS_PREFIX "${TDL_WINDEPS_DEFAULT_PREFIX}")
else()
  set(TDL_WINDEPS_PREFIX "$ENV{TDL_WINDEPS_PREFIX}")
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${TDL_WINDEPS_PREFIX}/${TDL_MINGW_TRIPLE})
# zlib's static archive: its import library would make the modules need zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_C_FLAGS_INIT "${TDL_MINGW_ARCH_FLAGS} -ffp-contract=off")
set(CMAKE_CXX_FLAGS_INIT "${TDL_MINGW_ARCH_FLAGS} -ffp-contract=off")
set(tdl_mingw_static "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${tdl_mingw_static}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${tdl_mingw_static}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${tdl_mingw_static}")

# Test programs run under wine64 (64-bit only: 32-bit programs cannot run on these machines).
if(TDL_MINGW_TRIPLE STREQUAL "x86_64-w64-mingw32")
  find_program(TDL_WINE64 NAMES wine64 wine PATHS /usr/lib/wine)
  if(TDL_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${TDL_WINE64})
  endif()
endif()
