# Start-up of the desktop shell against a plain Qt window of the same widgets, every window, and
# the report's own cost over a screenshot of the same window.
if(TARGET orvandel)
  add_executable(orv_app_startup_bench ${CMAKE_CURRENT_LIST_DIR}/app_startup_bench.cpp)
  target_link_libraries(orv_app_startup_bench PRIVATE orv_app)
  target_compile_definitions(orv_app_startup_bench PRIVATE
                             ORVANDEL_PROGRAM="$<TARGET_FILE:orvandel>")
  add_dependencies(orv_app_startup_bench orvandel)
  list(APPEND ORV_BENCHES orv_app_startup_bench)
endif()
