# Replot of the chart with a long flight and its comparison, offscreen.
if(TARGET altimetr_ui)
  altimetr_bench(bench_ui ${CMAKE_CURRENT_LIST_DIR}/bench_ui.cpp)
  target_link_libraries(bench_ui PRIVATE altimetr_ui altimetr_sim)
  target_include_directories(bench_ui PRIVATE ${PROJECT_SOURCE_DIR}/tests)
endif()
