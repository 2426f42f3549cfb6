# The download page and the change description as any web site may serve them.
altimetr_fuzz(fuzz_update ${CMAKE_CURRENT_LIST_DIR}/fuzz_update.cpp)
target_link_libraries(fuzz_update PRIVATE altimetr_update)
