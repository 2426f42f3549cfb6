# Every target of the project gets the same warnings.
# CI turns warnings into errors for the project's own targets (never for third-party code).
option(ALTIMETR_WERROR "Treat warnings of the project's own code as errors" OFF)

function(altimetr_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(ALTIMETR_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 warns of overlapping copies inside std::string at -O3 where there are none (fixed in GCC 13);
  # the Windows cross compiler is GCC 12 and builds with -O3.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()

# The results cache of every test goes here, never into the home of whoever runs the tests.
set(ALTIMETR_TEST_CACHE_ENV "ALTIMETR_CACHE_DIR=${PROJECT_BINARY_DIR}/test-cache")

# A test executable run by ctest, discovered test by test.
function(altimetr_gtest name)
  add_executable(${name} ${ARGN})
  altimetr_warnings(${name})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  altimetr_gtest_precompiled_headers(${name})
  if(CMAKE_CROSSCOMPILING)
    # Listing the tests would run the program at build time; the suite runs as one test instead.
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${ALTIMETR_TEST_CACHE_ENV}")
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 ENVIRONMENT
                         "${ALTIMETR_TEST_CACHE_ENV}")
  endif()
endfunction()
