# Script mode, in the module's folder:
#   cmake -DOBJDUMP=... -DWINDRES=... -DMODULE=<file> -DEXPORTS=a,b,c -DMAX_BYTES=...
#         -DPRODUCT=... -DMAKER=... -DVERSION=x.y.z -DDESCRIPTION=... -P CheckWindowsModule.cmake
# Fails unless MODULE exports exactly EXPORTS, imports only Windows system DLLs, carries no
# debug section (its debug information is in MODULE.debug), is smaller than MAX_BYTES and
# carries a version resource with the product, maker, version and file description given.
cmake_minimum_required(VERSION 3.25)
set(system_dlls kernel32.dll user32.dll gdi32.dll msvcrt.dll comdlg32.dll comctl32.dll)

function(run out)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN} failed")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

run(table ${OBJDUMP} -p ${MODULE})

# Exports: the lines of the [Ordinal/Name Pointer] table, "[   0] Name".
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n([^\n]+\n)*" names "${table}")
string(REGEX MATCHALL "\t\\[ *[0-9]+\\] [^\n]+" lines "${names}")
set(found "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\t\\[ *[0-9]+\\] " "" name "${line}")
  list(APPEND found "${name}")
endforeach()
string(REPLACE "," ";" wanted "${EXPORTS}")
list(SORT found)
list(SORT wanted)
if(NOT found STREQUAL wanted)
  message(FATAL_ERROR "${MODULE} exports [${found}], not exactly [${wanted}]")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${table}")
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls)
    message(FATAL_ERROR "${MODULE} imports ${dll}, which is not a Windows system DLL")
  endif()
endforeach()

# Debug information: none in the module, all of it in the file its debug link names.
run(sections ${OBJDUMP} -h ${MODULE})
if(sections MATCHES "\n +[0-9]+ (\\.debug[^ ]*)")
  message(FATAL_ERROR "${MODULE} carries the debug section ${CMAKE_MATCH_1}")
endif()
if(NOT sections MATCHES "\\.gnu_debuglink")
  message(FATAL_ERROR "${MODULE} names no file of debug information")
endif()
run(debug_sections ${OBJDUMP} -h ${MODULE}.debug)
if(NOT debug_sections MATCHES "\\.debug_info")
  message(FATAL_ERROR "${MODULE}.debug holds no debug information")
endif()

file(SIZE ${MODULE} bytes)
if(NOT bytes LESS MAX_BYTES)
  message(FATAL_ERROR "${MODULE} is ${bytes} bytes, not under ${MAX_BYTES}")
endif()

# The version resource, as windres writes it back as a resource script.
run(resources ${WINDRES} -i ${MODULE} -O rc)
string(FIND "${resources}" "VERSIONINFO" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${MODULE} carries no version resource")
endif()
string(SUBSTRING "${resources}" ${start} -1 version_info)
string(REPLACE "." ", " numbers "${VERSION}")
if(NOT version_info MATCHES "FILEVERSION ${numbers}, 0\n")
  message(FATAL_ERROR "${MODULE}: the version resource's file version is not ${VERSION}")
endif()
foreach(entry "CompanyName=${MAKER}" "ProductName=${PRODUCT}" "FileVersion=${VERSION}"
    "ProductVersion=${VERSION}" "FileDescription=${DESCRIPTION}")
  string(REGEX REPLACE "=.*" "" key "${entry}")
  string(REGEX REPLACE "^[^=]*=" "" value "${entry}")
  if(NOT version_info MATCHES "VALUE \"${key}\", \"([^\"]*)\"")
    message(FATAL_ERROR "${MODULE}: the version resource has no ${key}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL value)
    message(FATAL_ERROR "${MODULE}: the version resource's ${key} is \"${CMAKE_MATCH_1}\", not \"${value}\"")
  endif()
endforeach()

message(STATUS "${MODULE}: ${bytes} bytes, no debug sections, version resource \"${DESCRIPTION}\" "
  "${VERSION} by ${MAKER}, exports [${found}], imports only Windows system DLLs")
