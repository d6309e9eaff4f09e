# The station's figures on the built zentclog in a pseudo-terminal: key to
# screen with a slow rig, idle cost with rig and rotator.
zentclog_bench(station_figures
  SOURCES station_figures.cpp ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_screen_model.cpp
          ${PROJECT_SOURCE_DIR}/tests/e2e/station_daemons.cpp
  DEPENDS zentclog_logbook zentclog_locator util Threads::Threads)
target_include_directories(station_figures PRIVATE ${PROJECT_SOURCE_DIR}/tests/terminal ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(station_figures PRIVATE ZENTCLOG_BINARY="$<TARGET_FILE:zentclog>")
add_dependencies(station_figures zentclog)
