# The JSON files of a flight, a contest folder and a settings backup as any disk may hold them, and
# the names of a folder as a terminal shows them.
altimetr_fuzz(fuzz_files ${CMAKE_CURRENT_LIST_DIR}/fuzz_files.cpp ${PROJECT_SOURCE_DIR}/src/app/terminal_text.cpp)
target_link_libraries(fuzz_files PRIVATE altimetr_contest altimetr_files)
# manual-results.json and roster.csv as any disk may hold them.
altimetr_fuzz(fuzz_folder_texts ${CMAKE_CURRENT_LIST_DIR}/fuzz_folder_texts.cpp)
target_link_libraries(fuzz_folder_texts PRIVATE altimetr_contest)
