/*
 * Starts the enabled network clients with the contest's call and locator, trimmed and in upper
 * case, and registers an exit procedure for each one started. The chat goes first because a bad
 * call ends the function before the cluster.
 */
#include "net_windows/net_start.h"

#include <chrono>

#include "chat/chat_client.h"
#include "cluster/cluster_client.h"
#include "locator/geometry.h"
#include "logbook/call_sign.h"
#include "logbook/contest_header.h"
#include "net_windows/chat_window.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "screen/text_helpers.h"

namespace net_windows {
namespace {

constexpr std::chrono::milliseconds EndWait{300};

}  // namespace

void StartChatAndCluster() {
  ResetChatWindow();
  std::string ownCall = screen::UpperAscii(screen::Trimmed(core::OwnCall.View()));
  std::string ownLocator = screen::UpperAscii(screen::Trimmed(core::OwnLocator.View()));
  if (chat::ConfiguredChat.enabled) {
    chat::OwnStation own;
    // The chat starts even without a valid call and gets an empty one; the cluster below is not
    // started at all in that case.
    own.call = core::IsCallSign(ownCall) ? ownCall : std::string();
    own.locator = ownLocator;
    // Tells the chat whether the coordinates copied below belong to a usable locator.
    own.position = locator::LocatorIsWellFormed(ownLocator);
    own.latitude = locator::OwnLatitude;
    own.longitude = locator::OwnLongitude;
    chat::Start(chat::ConfiguredChat, own);
    platform::AddExitProc([] { (void)chat::Stop(EndWait); });
  }
  if (cluster::ConfiguredCluster.enabled) {
    if (!core::IsCallSign(ownCall)) {
      platform::PostNotice("CLUSTER: the contest's call \"" + ownCall + "\" is no call sign to log in with");
      return;
    }
    cluster::Start(cluster::ConfiguredCluster, ownCall);
    platform::AddExitProc([] { (void)cluster::Stop(EndWait); });
  }
}

bool NetThreadsJoined() { return chat::ThreadJoined() && cluster::ThreadJoined(); }

}  // namespace net_windows
