# The JSON files of a flight, a contest folder and a settings backup as any disk may hold them.
altimetr_fuzz(fuzz_files ${CMAKE_CURRENT_LIST_DIR}/fuzz_files.cpp)
target_link_libraries(fuzz_files PRIVATE altimetr_contest altimetr_files)
