# The command line's file commands in process, through the same command table the program uses.
if(TARGET altimetr_cli_files AND TARGET altimetr_sim)
  altimetr_bench(bench_cli ${CMAKE_CURRENT_LIST_DIR}/bench_cli.cpp)
  target_link_libraries(bench_cli PRIVATE altimetr_cli_files altimetr_cli_base altimetr_sim)
endif()
