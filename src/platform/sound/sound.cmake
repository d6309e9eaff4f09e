target_sources(zentclog_platform PRIVATE speaker.cpp)
