# The station page: the snapshot's cost to the foreground, the page served.
if(TARGET zentclog_harness)
  zentclog_bench(station_page
    SOURCES station_page.cpp ${PROJECT_SOURCE_DIR}/tests/web/http_client.cpp
    DEPENDS zentclog_web zentclog_harness)
  target_include_directories(station_page PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(station_page PRIVATE ZENTCLOG_OUTLINES="${PROJECT_SOURCE_DIR}/share/map/OUTLINES.DAT")
endif()
