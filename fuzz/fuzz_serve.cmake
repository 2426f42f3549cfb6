# The standings server's request reader: any bytes as a connection's request.
if(TARGET altimetr_results_server)
  altimetr_fuzz(fuzz_serve ${CMAKE_CURRENT_LIST_DIR}/fuzz_serve.cpp)
  target_link_libraries(fuzz_serve PRIVATE altimetr_results_server)
endif()
