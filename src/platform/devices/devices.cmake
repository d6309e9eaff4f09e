# The devices that can sit behind a keying register, and their discovery.
target_sources(zentclog_platform PRIVATE
  devices/discovery.cpp
  devices/line_device_factory.cpp
  devices/parallel_line.cpp
  devices/serial_line.cpp
  devices/trace_format.cpp
  devices/trace_line.cpp)
