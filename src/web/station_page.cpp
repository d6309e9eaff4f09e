/*
 * Holds the one station page of the process and ties it to the log. Starting it publishes a full
 * snapshot, starts the server on the socket already opened and then hooks the callback for stored
 * contacts. That callback just marks the publisher; FollowTheLog publishes at the next key read.
 */
#include "web/station_page.h"

#include <memory>
#include <string>

#include "logbook/band_records.h"
#include "platform/halt.h"
#include "platform/notices.h"
#include "platform/sockets.h"
#include "station_view/map_files.h"
#include "web/http_server.h"
#include "web/page_server.h"
#include "web/snapshot_publisher.h"
#include "web/web_options.h"

namespace web {
namespace {

// Members are destroyed in reverse order: the server before the pages it refers to, and the box
// last.
struct StationPage {
  SnapshotBox box;
  SnapshotPublisher publisher{box};
  std::unique_ptr<PageServer> pages;
  std::unique_ptr<HttpServer> server;
};

std::unique_ptr<StationPage> page;

void OnContactsStored(int) {
  if (page) page->publisher.CurrentBandStored();
}

}  // namespace

void StartStationPage() {
  const WebOptions& options = ConfiguredWeb;
  // Without a socket there is no page, and a second call changes nothing.
  if (options.listenFd < 0 || page) return;
  std::string problem;
  std::shared_ptr<const station_view::Outlines> outlines = station_view::LoadOutlines(problem);
  if (!problem.empty()) platform::PostNotice(problem);
  page = std::make_unique<StationPage>();
  // Published before the server starts, so that the first request finds a snapshot.
  page->publisher.PublishAll();
  page->pages = std::make_unique<PageServer>(page->box, std::move(outlines), options.token,
                                             platform::IsLoopbackHost(options.address.host));
  page->server = std::make_unique<HttpServer>(options.listenFd, *page->pages);
  ConfiguredWeb.listenFd = -1;  // the server's now
  std::string error;
  if (!page->server->Start(error)) {
    platform::PostNotice("STATION PAGE NOT STARTED: " + error);
    page.reset();
    return;
  }
  core::ContactsStoredForPage = OnContactsStored;
  // However the program ends, the server ends with it.
  platform::AddExitProc([] {
    core::ContactsStoredForPage = nullptr;
    if (page) page->server->Stop();
    page.reset();
  });
}

void FollowTheLog(bool stationNews) {
  if (page) page->publisher.Follow(stationNews);
}

}  // namespace web
