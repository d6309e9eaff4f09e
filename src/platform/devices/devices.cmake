# The devices that can sit behind a keying register, and their discovery;
# the look at a device node named for the rig or the rotator.
target_sources(zentclog_platform PRIVATE
  devices/device_nodes.cpp
  devices/discovery.cpp
  devices/line_device_factory.cpp
  devices/parallel_line.cpp
  devices/serial_line.cpp
  devices/trace_format.cpp
  devices/trace_line.cpp)
