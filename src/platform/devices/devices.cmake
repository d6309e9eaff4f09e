target_sources(zentclog_platform PRIVATE devices/scaffold.cpp)
