// Any bytes from a DX cluster, in pieces as the network might cut them,
// through the line splitter into the session and the band map's list: every
// spot passed on is of a band of the log, its call a call sign, its locator
// a full one or none, its texts drawable and bounded; the list stays within
// its limit; the session sends nothing but our call and its goodbye.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cluster/cluster_session.h"
#include "cluster/spot_list.h"
#include "fuzz/working_directory.h"
#include "locator/geometry.h"
#include "logbook/call_sign.h"
#include "net_servers/session_script.h"
#include "platform/net/line_splitter.h"
#include "radio_data/band_plan.h"

namespace {

bool Drawable(std::string_view text) {
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (!((b >= 32 && b <= 126) || (b >= 128 && b <= 254))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  net_testing::TestClock clock;
  net_testing::RecordingWriter out;
  cluster::SpotList list;
  int64_t heard = 0;
  cluster::ClusterSession session(
      "SM5ABC",
      [&](cluster::ClusterEvent event) {
        if (event.kind != cluster::ClusterEvent::Kind::NewSpot) return;
        const cluster::Spot& spot = event.spot;
        fuzzing::Require(spot.band >= 1 && spot.band <= 8 && radio::OnBand(spot.band, spot.hz));
        fuzzing::Require(core::IsCallSign(spot.call.View()));
        fuzzing::Require(spot.locator.Empty() || locator::IsFullLocator(spot.locator.View()));
        fuzzing::Require(Drawable(spot.comment) && spot.comment.size() <= cluster::CommentLimit);
        fuzzing::Require(Drawable(spot.spotter.View()));
        list.Add(event.spot, heard++);
      },
      clock.Function());
  platform::LineSplitter splitter(512);
  session.Connected(out);
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty()) {
    auto lead = static_cast<unsigned char>(input.front());
    input.remove_prefix(1);
    std::size_t length = std::min<std::size_t>(input.size(), 1 + (lead & 0x7F) * 2);
    if ((lead & 0x80) != 0) {
      clock.now += std::chrono::seconds(lead & 0x0F);
      std::string reason;
      if (session.NextTick() <= clock.now) (void)session.Tick(out, reason);
    }
    splitter.Feed(input.substr(0, length), [&](std::string_view line) { session.LineReceived(line, out); });
    if (!splitter.Partial().empty()) session.PartialLine(splitter.Partial(), out);
    input.remove_prefix(length);
    std::string reason;
    if (!session.KeepConnection(reason)) break;
  }
  session.Goodbye(out);
  fuzzing::Require(list.Spots().size() <= cluster::SpotLimit);
  for (const std::string& line : out.sent) fuzzing::Require(line == "SM5ABC" || line == "bye");
  fuzzing::Require(out.sent.size() <= 2);
  return 0;
}
