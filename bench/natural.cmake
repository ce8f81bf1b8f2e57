add_executable(orv_natural_bench ${CMAKE_CURRENT_LIST_DIR}/natural_bench.cpp)
target_link_libraries(orv_natural_bench PRIVATE orv_natural benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_natural_bench)
