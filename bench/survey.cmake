add_executable(orv_survey_bench ${CMAKE_CURRENT_LIST_DIR}/survey_bench.cpp)
target_link_libraries(orv_survey_bench PRIVATE orv_natural benchmark::benchmark_main)
list(APPEND ORV_BENCHES orv_survey_bench)
