# The filter's sources are compiled into the target so that libFuzzer sees their coverage.
file(GLOB FUZZ_FILTER_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/filter/*.cpp)
altimetr_fuzz(fuzz_filter ${CMAKE_CURRENT_LIST_DIR}/fuzz_filter.cpp ${FUZZ_FILTER_SOURCES})
target_include_directories(fuzz_filter PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_options(fuzz_filter PRIVATE -ffp-contract=off -Wno-psabi)
