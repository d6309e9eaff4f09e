# The chat's and the DX cluster's figures on the built zentclog in a
# pseudo-terminal, against the test servers of the test tree: key to screen
# under a flood, idle cost, memory with 10 000 users and 5000 spots.
if(TARGET zentclog_net_servers)
  zentclog_bench(net_figures
    SOURCES net_figures.cpp ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_screen_model.cpp
    DEPENDS zentclog_net_servers zentclog_logbook zentclog_locator util Threads::Threads)
  target_include_directories(net_figures PRIVATE ${PROJECT_SOURCE_DIR}/tests/terminal ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(net_figures PRIVATE ZENTCLOG_BINARY="$<TARGET_FILE:zentclog>")
  add_dependencies(net_figures zentclog)
endif()
