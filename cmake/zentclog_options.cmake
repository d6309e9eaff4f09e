# Warnings stop the build only when asked (scripts/test and CI do): a
# distribution's flags or a newer compiler must not break a user's build.
option(ZENTCLOG_WERROR "Treat compiler warnings as errors" OFF)

# One place for the compiler flags of every target of ours.
function(zentclog_set_options target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference
    -Wimplicit-fallthrough -Wformat=2)
  if(ZENTCLOG_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O3 (Release) warns falsely inside libstdc++ where its strings
  # and vectors are inlined into our code: -Wrestrict in "text" + string
  # (GCC bug 105329) and -Wnull-dereference in vector<string>::insert. Just
  # these two are muted, just there; other build types keep them (as errors
  # in scripts/test), and so does every other compiler.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict -Wno-null-dereference>)
  endif()
  # With clang the fuzz targets are libFuzzer programs; the code they test
  # is built with its coverage instrumentation too, or libFuzzer would see
  # only the target's own file. Every program then links libFuzzer's
  # runtime without its main, which provides the instrumentation's hooks.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  # Line tables are all a sanitizer's report needs, and they build about a
  # fifth faster than full debug information.
  if(ZENTCLOG_SANITIZE)
    target_compile_options(${target} PRIVATE -g1)
  endif()
  if(ZENTCLOG_SANITIZE STREQUAL "address")
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  elseif(ZENTCLOG_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PRIVATE -fsanitize=thread)
  endif()
endfunction()

# A static library of one folder of src/; it may link only the layers below it.
function(zentclog_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  zentclog_set_options(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# A GoogleTest executable registered with CTest.
function(zentclog_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  zentclog_set_options(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "ZENTCLOG_GOLDEN_DIR=${PROJECT_SOURCE_DIR}/tests/golden")
endfunction()

# A fuzz target: zentclog_fuzz(name SOURCES ... DEPENDS ... SEEDS dir... [RUNS n])
# RUNS (20000 unless given) is the number of inputs of the seeded driver.
function(zentclog_fuzz name)
  cmake_parse_arguments(ARG "" "RUNS" "SOURCES;DEPENDS;SEEDS" ${ARGN})
  if(NOT ARG_RUNS)
    set(ARG_RUNS 20000)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  zentclog_set_options(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # New inputs go to a corpus of the build, never into the seeds.
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${name} COMMAND ${name} -max_total_time=20 -rss_limit_mb=1024 ${corpus} ${ARG_SEEDS})
  else()
    target_link_libraries(${name} PRIVATE zentclog_fuzz_driver)
    add_test(NAME ${name} COMMAND ${name} -runs=${ARG_RUNS} ${ARG_SEEDS})
  endif()
endfunction()
