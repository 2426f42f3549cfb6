# Opening a contest folder: decode and filter of every flight on every core, and the same folder again
# with its results cache.
if(TARGET altimetr_contest_commands AND TARGET altimetr_sim)
  altimetr_bench(bench_contest ${CMAKE_CURRENT_LIST_DIR}/bench_contest.cpp)
  target_link_libraries(bench_contest PRIVATE altimetr_contest_commands altimetr_sim)
endif()

# The standings page of a contest whose roster is as long as a roster may be.
if(TARGET altimetr_contest_commands AND TARGET altimetr_sim)
  altimetr_bench(bench_standings ${CMAKE_CURRENT_LIST_DIR}/bench_standings.cpp)
  target_link_libraries(bench_standings PRIVATE altimetr_contest_commands altimetr_sim)
endif()
