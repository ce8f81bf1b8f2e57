# Start-up of the desktop shell: from process start to Form1 drawn, and peak memory.
if(TARGET orvandel)
  add_executable(orv_app_startup_bench ${CMAKE_CURRENT_LIST_DIR}/app_startup_bench.cpp)
  target_compile_definitions(orv_app_startup_bench PRIVATE
                             ORVANDEL_PROGRAM="$<TARGET_FILE:orvandel>")
  add_dependencies(orv_app_startup_bench orvandel)
  list(APPEND ORV_BENCHES orv_app_startup_bench)
endif()
