# Key to screen through a pseudo-terminal, and the idle cost of the running
# program, measured on the built zentclog --keytest.
zentclog_bench(key_to_screen
  SOURCES key_to_screen.cpp ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_screen_model.cpp
  DEPENDS zentclog_terminal zentclog_platform util)
target_include_directories(key_to_screen PRIVATE ${PROJECT_SOURCE_DIR}/tests/terminal)
target_compile_definitions(key_to_screen PRIVATE ZENTCLOG_BINARY="$<TARGET_FILE:zentclog>")
add_dependencies(key_to_screen zentclog)

# The time from the program's death (SIGKILL, SIGSEGV) to the keying lines
# released, measured on the built zentclog keying into a trace.
zentclog_bench(keying_release
  SOURCES keying_release.cpp ${PROJECT_SOURCE_DIR}/tests/terminal/terminal_screen_model.cpp
  DEPENDS zentclog_terminal zentclog_platform util)
target_include_directories(keying_release PRIVATE ${PROJECT_SOURCE_DIR}/tests/terminal)
target_compile_definitions(keying_release PRIVATE ZENTCLOG_BINARY="$<TARGET_FILE:zentclog>")
add_dependencies(keying_release zentclog)
