#pragma once
// The real-time capability (CAP_SYS_NICE) that an installed program may be
// given through its file (setcap): only the keyer's timer thread needs it,
// once, to ask for real-time scheduling. Every other thread gives it up.
namespace platform {

// Gives up CAP_SYS_NICE in the calling thread (threads it starts later
// inherit the loss). Nothing changes for a program run by root.
void DropRealTimeCapability();

}  // namespace platform
