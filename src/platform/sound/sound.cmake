# The speaker and its sound backends. The ALSA backend is built only where
# the ALSA library is found (Debian: libasound2-dev); without it a sound
# device falls back to no sound, with a notice.
target_sources(zentclog_platform PRIVATE
  speaker.cpp
  sound/null_sound.cpp
  sound/sound_backend_factory.cpp
  sound/stream_clock.cpp
  sound/tone_queue.cpp
  sound/tone_renderer.cpp
  sound/tone_sequence.cpp
  sound/wav_sound.cpp)

find_package(ALSA QUIET)
if(ALSA_FOUND)
  message(STATUS "ALSA found: sound devices are built in")
  target_sources(zentclog_platform PRIVATE sound/alsa_sound.cpp)
  target_link_libraries(zentclog_platform PRIVATE ALSA::ALSA)
  set_property(SOURCE sound/sound_backend_factory.cpp APPEND PROPERTY COMPILE_DEFINITIONS ZENTCLOG_HAVE_ALSA=1)
else()
  message(STATUS "ALSA not found (libasound2-dev): no sound devices, only --audio=none and wav:FILE")
endif()
