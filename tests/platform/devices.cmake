# Line devices behind the keying registers, and the speaker's sound backends.
zentclog_test(device_tests
  SOURCES
    device_discovery_test.cpp
    device_failure_test.cpp
    device_trace_test.cpp
    line_release_test.cpp
  DEPENDS zentclog_platform zentclog_harness)

zentclog_test(sound_tests
  SOURCES
    sound_backend_test.cpp
    sound_queue_test.cpp
    sound_renderer_test.cpp
    sound_wav_test.cpp
  DEPENDS zentclog_platform zentclog_harness)
