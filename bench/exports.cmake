# The logs for the contest manager, for a contest of 8 bands x 2000 contacts.
if(TARGET zentclog_harness)
  zentclog_bench(contest_logs SOURCES contest_logs.cpp DEPENDS zentclog_export zentclog_reports zentclog_harness)
  target_compile_definitions(contest_logs PRIVATE ZENTCLOG_COUNTRY_FILE="${PROJECT_SOURCE_DIR}/share/EU_CTY.DAT")
endif()

# Rescoring 8 bands x 2000 contacts after the rules changed.
if(TARGET zentclog_harness)
  zentclog_bench(rules_rescoring SOURCES rules_rescoring.cpp DEPENDS zentclog_reports zentclog_rules zentclog_harness)
  target_compile_definitions(rules_rescoring PRIVATE ZENTCLOG_SHARE_DIR="${PROJECT_SOURCE_DIR}/share")
endif()
