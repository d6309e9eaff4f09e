# The reference data: Alt-C over a full band log and the full country
# table, Alt-D's scan of a full database.
zentclog_bench(refdata_searches SOURCES refdata_searches.cpp
  DEPENDS zentclog_refdata zentclog_logbook zentclog_screen zentclog_platform)
target_compile_definitions(refdata_searches PRIVATE ZENTCLOG_SHARE_DIR="${PROJECT_SOURCE_DIR}/share")
