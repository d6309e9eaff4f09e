#pragma once
// Work that another thread (a rig, a rotator, a broker) hands to the
// foreground. Such a thread never touches the logger's globals or the video
// memory itself: it posts an event, and the foreground runs it between keys.
// Whenever the foreground waits for a key or asks whether one is there, the
// events posted so far run first, in the order they were posted, on the
// foreground thread and outside the interrupt lock (in debug and test
// builds a check stops the program that reads keys elsewhere: debug_checks.h).
//
// An event must be short and must not wait for a key: it records what it
// learned (and may redraw a status cell); the logger acts on it at a moment
// its own flow allows. An event posted while another runs waits for the
// next key read.
#include <functional>

namespace platform {

using ForegroundEvent = std::function<void()>;

// Any thread. Wakes a foreground that waits for a key.
void PostForegroundEvent(ForegroundEvent event);

// Foreground: runs the events posted so far; returns how many ran. The key
// reader calls it; a loop that neither reads keys nor polls may call it too.
int RunForegroundEvents();

// Events posted and not yet run (tests).
int PendingForegroundEvents();

}  // namespace platform
