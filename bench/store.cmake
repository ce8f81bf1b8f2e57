add_executable(orv_store_bench ${CMAKE_CURRENT_LIST_DIR}/store_bench.cpp)
target_link_libraries(orv_store_bench PRIVATE orv_store benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_store_bench)
