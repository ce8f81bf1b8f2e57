add_executable(orv_worst_refusals_bench ${CMAKE_CURRENT_LIST_DIR}/worst_refusals_bench.cpp)
target_link_libraries(orv_worst_refusals_bench PRIVATE orv_prismatic orv_profile
                      benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_worst_refusals_bench)
