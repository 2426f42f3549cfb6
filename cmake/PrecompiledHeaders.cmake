# Precompiled headers: the test library's, the toolkit's and the standard library's headers that most
# translation units of a kind include are parsed once per build instead of once per source file. Each
# kind has one holder target whose header is reused by every target of that kind (REUSE_FROM needs the
# same compiler flags; an executable holder for executables, as -fPIE and -fPIC headers do not mix).
# GCC checks a reused header against each compilation and, should they differ, reads the headers
# themselves instead (CMake's -Winvalid-pch says so), so a mismatch costs time, never correctness.

set(ALTIMETR_STD_HEADERS <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <span> <sstream> <string> <string_view> <thread> <vector>)

# GCC 12 loses, for code read from a precompiled header, that it comes from a system header: its false
# bounds warnings about the copies inside std::string (gone in GCC 13), silent without the header, then
# show in the tests.
function(altimetr_no_pch_bounds_warnings target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overread -Wno-stringop-overflow)
  endif()
endfunction()

# A GoogleTest executable reuses the GoogleTest holder's header. Qt's packages compile whatever links
# them with -fPIC, which ends up after -fPIE: every test gets it, so that all of them match the holder.
function(altimetr_gtest_precompiled_headers target)
  if(NOT TARGET altimetr_gtest_headers)
    add_executable(altimetr_gtest_headers ${PROJECT_SOURCE_DIR}/cmake/precompiled_headers.cpp)
    altimetr_warnings(altimetr_gtest_headers)
    target_compile_options(altimetr_gtest_headers PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
    altimetr_no_pch_bounds_warnings(altimetr_gtest_headers)
    target_link_libraries(altimetr_gtest_headers PRIVATE GTest::gtest GTest::gtest_main)
    target_precompile_headers(altimetr_gtest_headers PRIVATE <gtest/gtest.h> ${ALTIMETR_STD_HEADERS})
  endif()
  target_compile_options(${target} PRIVATE ${CMAKE_CXX_COMPILE_OPTIONS_PIC})
  altimetr_no_pch_bounds_warnings(${target})
  # Which header it takes is settled once its libraries are known (altimetr_test_precompiled_headers).
  set_property(GLOBAL APPEND PROPERTY ALTIMETR_GTEST_TARGETS ${target})
endfunction()

# On Windows Qt's packages define macros that the C library's headers read (MINGW_HAS_SECURE_API), so
# the shared header does not fit a GoogleTest suite that links Qt: such a suite gets its own.
function(altimetr_gtest_reuse_precompiled_headers)
  get_property(targets GLOBAL PROPERTY ALTIMETR_GTEST_TARGETS)
  foreach(target ${targets})
    get_target_property(libraries ${target} LINK_LIBRARIES)
    list(FILTER libraries INCLUDE REGEX "^Qt6::")
    if(WIN32 AND libraries)
      target_precompile_headers(${target} PRIVATE <gtest/gtest.h> ${ALTIMETR_STD_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM altimetr_gtest_headers)
    endif()
  endforeach()
endfunction()

# The Qt Test suites of the windows (every executable of tests/ui that links Qt Test), found here so that
# the per-layer lists need not name them. The header holds Qt Test (with
# Qt Core) and the widgets most suites touch: all of Qt Widgets, or the window's library with its own
# header, cost more to load in each small source (the moc's among them) than they saved.
function(altimetr_qt_precompiled_headers)
  if(NOT TARGET altimetr_ui_test_support)
    # No window suites in this build.
    return()
  endif()
  get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/tests/ui PROPERTY BUILDSYSTEM_TARGETS)
  set(holder "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    if(NOT type STREQUAL "EXECUTABLE" OR NOT "Qt6::Test" IN_LIST libraries)
      continue()
    endif()
    altimetr_no_pch_bounds_warnings(${target})
    if(NOT holder)
      # The first suite holds the header the others reuse.
      set(holder ${target})
      target_precompile_headers(${target} PRIVATE <QtTest/QtTest> <QApplication> <QWidget> <QDialog> <QLabel>
                                <QLineEdit> <QPushButton> <QGroupBox> <QAction> ${ALTIMETR_STD_HEADERS})
    else()
      target_precompile_headers(${target} REUSE_FROM ${holder})
    endif()
  endforeach()
endfunction()

# Every test's precompiled header; called once, after every layer of tests.
function(altimetr_test_precompiled_headers)
  altimetr_gtest_reuse_precompiled_headers()
  altimetr_qt_precompiled_headers()
endfunction()

# The libraries with many heavy sources parse their common headers once: JSON and the standard
# library for the contest and command-line layers, Qt Widgets' most used headers for the window. Each
# has its own header (their flags differ: Qt's, a module's hidden symbols), built in parallel with the
# layers below it; the rest are too small to win back a header's cost.
function(altimetr_library_precompiled_headers)
  set(json_libraries altimetr_contest altimetr_ui_logic altimetr_cli_base altimetr_cli_files altimetr-cli-device)
  foreach(target ${json_libraries})
    altimetr_no_pch_bounds_warnings(${target})
    target_precompile_headers(${target} PRIVATE <nlohmann/json.hpp> ${ALTIMETR_STD_HEADERS})
  endforeach()
  if(TARGET altimetr_ui)
    altimetr_no_pch_bounds_warnings(altimetr_ui)
    target_precompile_headers(altimetr_ui PRIVATE <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton>
                              <QVBoxLayout> <QHBoxLayout> <QLineEdit> <QDialogButtonBox> <nlohmann/json.hpp>
                              ${ALTIMETR_STD_HEADERS})
  endif()
endfunction()
