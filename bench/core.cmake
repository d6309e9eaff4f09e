# The entry line with realistic files, on the headless machine.
if(TARGET zentclog_harness)
  zentclog_bench(logger_entry SOURCES logger_entry.cpp DEPENDS zentclog_core zentclog_harness)
endif()

# The real program idle in the entry loop, through a pseudo-terminal.
zentclog_bench(logger_idle SOURCES logger_idle.cpp DEPENDS zentclog_core_data zentclog_locator util)
target_compile_definitions(logger_idle PRIVATE ZENTCLOG_BINARY="$<TARGET_FILE:zentclog>")
add_dependencies(logger_idle zentclog)
