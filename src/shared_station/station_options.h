#pragma once
// How a position reaches the station's broker, from the command line:
//
//   --net=mqtt://HOST[:PORT]   or mqtts://HOST[:PORT] (TLS)
//   --position=NAME            this position's name in the station
//   --net-auth=FILE            user (first line) and password (second line)
//   --net-ca=FILE              CA certificates for mqtts:// (else the system's)
//
// Without --net a position is a station of its own, as it always was.
#include <string>
#include <string_view>
#include <vector>

namespace shared_station {

// A position's name is part of the topics of its messages: one to six
// letters A-Z, digits or "-" (144, 432A, RX2).
inline constexpr std::size_t PositionNameLimit = 6;
bool ValidPositionName(std::string_view name);
// A contest shared on a broker: a contest name of letters A-Z, digits, "-"
// and "_" only, since it is part of every topic.
bool ValidSharedContestName(std::string_view name);

struct BrokerSettings {
  std::string host;
  int port = 0;
  bool tls = false;
  std::string caFile;  // empty: the system's CA store
  std::string user;
  std::string password;  // from the --net-auth file; never shown or logged
};

struct StationOptions {
  bool enabled = false;
  BrokerSettings broker;
  std::string position;
};

// Takes --net=, --position=, --net-auth= and --net-ca= out of args and
// leaves every other argument in rest. Reads the auth file at once (it must
// be the owner's alone). False with a message for a bad option or file.
bool ParseStationOptions(const std::vector<std::string>& args, StationOptions& options,
                         std::vector<std::string>& rest, std::string& error);
std::string StationOptionsHelp();

// mqtt://HOST[:PORT] (1883) or mqtts://HOST[:PORT] (8883); HOST may be an
// IPv6 address in brackets. A user or password in the address is refused:
// credentials come from --net-auth only.
bool ParseBrokerAddress(std::string_view address, BrokerSettings& broker, std::string& error);
// The auth file's text: the user on the first line, the password on the
// second (lines end with LF or CR LF).
bool ParseAuthText(std::string_view text, std::string& user, std::string& password, std::string& error);

// The options the command line gave; StartUp joins the station with them.
inline StationOptions ConfiguredStation;

}  // namespace shared_station
