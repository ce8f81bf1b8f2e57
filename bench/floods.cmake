add_executable(orv_floods_bench ${CMAKE_CURRENT_LIST_DIR}/floods_bench.cpp)
target_link_libraries(orv_floods_bench PRIVATE orv_profile benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_floods_bench)
