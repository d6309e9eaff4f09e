# The entry line with realistic files, on the headless machine.
if(TARGET zentclog_harness)
  zentclog_bench(logger_entry SOURCES logger_entry.cpp DEPENDS zentclog_app zentclog_harness)
  target_compile_definitions(logger_entry PRIVATE ZENTCLOG_SHARE_DIR="${PROJECT_SOURCE_DIR}/share")
endif()

# The real program idle in the entry loop, through a pseudo-terminal.
zentclog_bench(logger_idle
  SOURCES logger_idle.cpp ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_screen_model.cpp
    ${PROJECT_SOURCE_DIR}/tests/web/http_client.cpp
  DEPENDS zentclog_logbook zentclog_locator util)
target_include_directories(logger_idle PRIVATE ${PROJECT_SOURCE_DIR}/tests/terminal ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(logger_idle PRIVATE ZENTCLOG_BINARY="$<TARGET_FILE:zentclog>")
add_dependencies(logger_idle zentclog)
