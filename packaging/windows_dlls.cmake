# Install-time: copies the DLLs that the given programs and modules import, and the DLLs those import,
# from the toolchain's folders into the installation. The imports are read with objdump; Windows
# names are case-blind, so a name is matched against the folders' files without regard to case. What
# no folder holds is the system's own (KERNEL32.dll, ...). Needs ALTIMETR_BINARIES, ALTIMETR_DLL_DIRS,
# ALTIMETR_OBJDUMP.
cmake_policy(SET CMP0057 NEW)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM windows+pe)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${ALTIMETR_OBJDUMP})

set(available)
foreach(dir ${ALTIMETR_DLL_DIRS})
  file(GLOB dlls ${dir}/*.dll)
  list(APPEND available ${dlls})
endforeach()

set(pending ${ALTIMETR_BINARIES})
set(copied)
while(pending)
  file(GET_RUNTIME_DEPENDENCIES MODULES ${pending} RESOLVED_DEPENDENCIES_VAR found
       UNRESOLVED_DEPENDENCIES_VAR names)
  foreach(path ${found})
    get_filename_component(name ${path} NAME)
    list(APPEND names ${name})
  endforeach()
  set(pending)
  foreach(name ${names})
    string(TOLOWER ${name} wanted)
    foreach(dll ${available})
      get_filename_component(file ${dll} NAME)
      string(TOLOWER ${file} lower)
      if(lower STREQUAL wanted AND NOT dll IN_LIST copied)
        list(APPEND copied ${dll})
        list(APPEND pending ${dll})
        file(INSTALL ${dll} DESTINATION ${CMAKE_INSTALL_PREFIX})
      endif()
    endforeach()
  endforeach()
endwhile()
