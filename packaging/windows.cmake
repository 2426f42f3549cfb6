# The Windows installer (CPack NSIS): Altimetr-<version>-win64.exe with both programs and the device
# module in one folder, the DLLs they import, Qt's Windows platform plugin, the help PDFs (help/), a Start-menu
# entry, the .alt file type opening in Altimetr and an uninstaller.
# The icon, drawn from the SVG by a native build's tool (a cross build cannot run what it builds), goes
# into altimetr.exe as IDI_ICON1: Qt gives it to every window, and the Start-menu entry, the .alt files
# and the installer show it.
set(ALTIMETR_ICON_TOOL "" CACHE FILEPATH "altimetr_windows_icon of a native build, for the Windows icon")
if(ALTIMETR_ICON_TOOL)
  set(ALTIMETR_ICO ${CMAKE_CURRENT_BINARY_DIR}/altimetr.ico)
  add_custom_command(
    OUTPUT ${ALTIMETR_ICO}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ${ALTIMETR_ICON_TOOL}
            ${CMAKE_CURRENT_SOURCE_DIR}/pl.orvek.Altimetr.svg ${ALTIMETR_ICO}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/pl.orvek.Altimetr.svg
    COMMENT "Windows icon altimetr.ico"
    VERBATIM)
  add_custom_target(altimetr_icon DEPENDS ${ALTIMETR_ICO})
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/altimetr.rc "IDI_ICON1 ICON \"${ALTIMETR_ICO}\"\n")
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/altimetr.rc PROPERTIES OBJECT_DEPENDS ${ALTIMETR_ICO})
  target_sources(altimetr PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/altimetr.rc)
  add_dependencies(altimetr altimetr_icon)
  set(CPACK_NSIS_MUI_ICON ${ALTIMETR_ICO})
  set(CPACK_NSIS_MUI_UNIICON ${ALTIMETR_ICO})
else()
  message(STATUS "ALTIMETR_ICON_TOOL not given: altimetr.exe keeps Windows' default icon")
endif()

install(TARGETS altimetr altimetr-cli RUNTIME DESTINATION .)
install(TARGETS altimetr-cli-device LIBRARY DESTINATION . RUNTIME DESTINATION .)
install(FILES copyright DESTINATION . RENAME copyright.txt)

# The DLLs: read from the programs' imports (and the plugin's) through the toolchain's objdump, and
# taken from where the toolchain keeps them (windows_dlls.cmake).
get_target_property(ALTIMETR_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION_RELEASE)
if(NOT ALTIMETR_QT_CORE_DLL)
  get_target_property(ALTIMETR_QT_CORE_DLL Qt6::Core IMPORTED_LOCATION)
endif()
get_filename_component(ALTIMETR_QT_BIN ${ALTIMETR_QT_CORE_DLL} DIRECTORY)
get_filename_component(ALTIMETR_QT_PLUGINS ${ALTIMETR_QT_BIN}/../plugins ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE ALTIMETR_LIBSTDCXX OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE ALTIMETR_WINPTHREAD OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(ALTIMETR_LIBSTDCXX_DIR ${ALTIMETR_LIBSTDCXX} DIRECTORY)
get_filename_component(ALTIMETR_WINPTHREAD_DIR ${ALTIMETR_WINPTHREAD} DIRECTORY)
find_program(ALTIMETR_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
install(FILES ${ALTIMETR_QT_PLUGINS}/platforms/qwindows.dll DESTINATION platforms)
install(CODE "
  set(ALTIMETR_BINARIES \"$<TARGET_FILE:altimetr>\" \"$<TARGET_FILE:altimetr-cli>\"
      \"$<TARGET_FILE:altimetr-cli-device>\" \"${ALTIMETR_QT_PLUGINS}/platforms/qwindows.dll\")
  set(ALTIMETR_DLL_DIRS \"${ALTIMETR_QT_BIN}\" \"${ALTIMETR_LIBSTDCXX_DIR}\" \"${ALTIMETR_WINPTHREAD_DIR}\")
  set(ALTIMETR_OBJDUMP \"${ALTIMETR_OBJDUMP}\")")
install(SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/windows_dlls.cmake)

set(CPACK_GENERATOR NSIS)
set(CPACK_PACKAGE_NAME Altimetr)
set(CPACK_PACKAGE_VENDOR Orvek)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}${ALTIMETR_VERSION_SUFFIX}")
set(CPACK_PACKAGE_FILE_NAME "Altimetr-${CPACK_PACKAGE_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Altimetr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "read, chart and configure model-flying altimeters")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/copyright)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
# A 64-bit installer for 64-bit programs (and for a Wine without 32-bit support).
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_DISPLAY_NAME Altimetr)
set(CPACK_NSIS_PACKAGE_NAME Altimetr)
set(CPACK_NSIS_INSTALLED_ICON_NAME altimetr.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The Start-menu entry opens the window.
set(CPACK_PACKAGE_EXECUTABLES altimetr Altimetr)
# Flight files (.alt) open in Altimetr; the uninstaller takes the file type away again.
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS "
  WriteRegStr HKCR '.alt' '' 'Orvek.Altimetr.Flight'
  WriteRegStr HKCR 'Orvek.Altimetr.Flight' '' 'Altimetr flight'
  WriteRegStr HKCR 'Orvek.Altimetr.Flight\\\\DefaultIcon' '' '$INSTDIR\\\\altimetr.exe,0'
  WriteRegStr HKCR 'Orvek.Altimetr.Flight\\\\shell\\\\open\\\\command' '' '\\\"$INSTDIR\\\\altimetr.exe\\\" \\\"%1\\\"'")
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS "
  DeleteRegKey HKCR 'Orvek.Altimetr.Flight'
  DeleteRegKey HKCR '.alt'")
include(CPack)
