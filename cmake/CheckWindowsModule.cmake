# Script mode: cmake -DOBJDUMP=... -DMODULE=... -DEXPORTS=a,b,c -P CheckWindowsModule.cmake
# Fails unless MODULE exports exactly EXPORTS and imports only Windows system DLLs.
cmake_minimum_required(VERSION 3.25)
set(system_dlls kernel32.dll user32.dll gdi32.dll msvcrt.dll comdlg32.dll comctl32.dll)

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE table RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump cannot read ${MODULE}")
endif()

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
message(STATUS "${MODULE}: exports [${found}], imports only Windows system DLLs")
