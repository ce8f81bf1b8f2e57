add_executable(orv_prismatic_bench ${CMAKE_CURRENT_LIST_DIR}/prismatic_bench.cpp)
target_link_libraries(orv_prismatic_bench PRIVATE orv_prismatic benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_prismatic_bench)
