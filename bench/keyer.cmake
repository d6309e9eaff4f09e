# The keyer on the real-time timer: keying accuracy, key to first element,
# CPU while sending.
zentclog_bench(keyer_timing SOURCES keyer_timing.cpp DEPENDS zentclog_keyer zentclog_logbook zentclog_platform)
