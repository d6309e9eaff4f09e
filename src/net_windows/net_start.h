#pragma once
// Start-up's part for the chat and the DX cluster: each is started when the
// command line gave it, with what the contest says of the own station, and
// is ended by an exit procedure (each thread gets 300 ms, as the rig's).
// Without --chat and --cluster nothing happens.
namespace net_windows {

void StartChatAndCluster();
// No thread of the chat or the cluster runs any more (or none was started):
// at the program's end a thread still in a name lookup is not waited for.
bool NetThreadsJoined();

}  // namespace net_windows
