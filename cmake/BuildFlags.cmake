# Flags every target of the project takes through the interface library tdl_flags.
# The arithmetic is exact by contract: no fast-math, no FMA contraction, plain x86-64 (SSE2).
add_library(tdl_flags INTERFACE)
target_compile_options(tdl_flags INTERFACE
  -Wall -Wextra
  -ffp-contract=off -fno-fast-math
  $<$<BOOL:${TDL_WERROR}>:-Werror>)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  target_compile_options(tdl_flags INTERFACE -march=x86-64 -mtune=generic)
endif()

if(TDL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TDL_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
