add_executable(orv_profile_bench ${CMAKE_CURRENT_LIST_DIR}/profile_bench.cpp)
target_link_libraries(orv_profile_bench PRIVATE orv_profile benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_profile_bench)
