# Random answers from the altimeter to the connection, download and reset exchanges.
altimetr_fuzz(fuzz_link ${CMAKE_CURRENT_LIST_DIR}/fuzz_link.cpp)
target_link_libraries(fuzz_link PRIVATE altimetr_commands)
