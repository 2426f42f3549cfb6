altimetr_bench(bench_filter ${CMAKE_CURRENT_LIST_DIR}/bench_filter.cpp)
target_link_libraries(bench_filter PRIVATE altimetr_filter altimetr_analysis)

# The accuracy of the apex estimates on a grid of synthesized flights; run by hand, it prints a table.
add_executable(apex_accuracy apex_accuracy.cpp)
altimetr_warnings(apex_accuracy)
target_link_libraries(apex_accuracy PRIVATE altimetr_analysis altimetr_filter altimetr_sim altimetr_core)
