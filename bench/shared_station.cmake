# Positions of one station through a local mosquitto (started by the
# benchmark itself, as the tests start theirs).
if(TARGET zentclog_test_broker)
  zentclog_bench(station_network SOURCES station_network.cpp DEPENDS zentclog_shared_station zentclog_test_broker)
endif()
