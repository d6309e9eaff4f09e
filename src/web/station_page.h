#pragma once
// The station page (--web): a read-only HTTP server on a thread of its own
// that shows the map, the rates and the score of the running contest. The
// foreground publishes a snapshot after every stored contact, a band switch
// and the other positions' news; it never waits for the server.
namespace web {

// Start-up, once the contest is loaded and the station joined: serves the
// page on the socket main opened for --web (ConfiguredWeb). The exit
// procedures stop the server.
void StartStationPage();
// At the entry line's key read: a band switch, a log loaded, the other
// positions' news (stationNews) reach the page.
void FollowTheLog(bool stationNews);

}  // namespace web
