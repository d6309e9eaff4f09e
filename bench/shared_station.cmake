# Positions of one station through a local mosquitto (started by the
# benchmark itself, as the tests start theirs); whole positions as processes
# of their own (the tests' position driver).
if(TARGET zentclog_position_process)
  zentclog_bench(station_network SOURCES station_network.cpp station_positions.cpp
    DEPENDS zentclog_shared_station zentclog_position_process zentclog_test_broker zentclog_logbook)
endif()
