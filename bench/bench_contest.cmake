# Opening a contest folder: decode and filter of every flight on every core, and the same folder again
# with its results cache.
if(TARGET altimetr_contest_commands AND TARGET altimetr_sim)
  altimetr_bench(bench_contest ${CMAKE_CURRENT_LIST_DIR}/bench_contest.cpp)
  target_link_libraries(bench_contest PRIVATE altimetr_contest_commands altimetr_sim)
endif()
