/*
 * Turns the command line into StationOptions and stops at the first bad argument or file with a
 * message in error. ParseStationOptions makes one pass over the arguments: it parses the --net
 * address at once but only remembers the name of the auth file. The checks between options and the
 * file reads come after the loop, so the options may stand in any order. On failure the outputs
 * may already be partly filled, so a caller has to look at the return value before using them.
 */
#include "shared_station/station_options.h"

#include <charconv>

#include "platform/host_files.h"
#include "platform/side_files.h"
#include "screen/text_helpers.h"

namespace shared_station {
namespace {

bool Starts(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

bool IsNameCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'; }

// The limit of five characters keeps the number far below the range of int, and the comparison
// with end refuses trailing text such as "18x". A leading zero is refused, so neither "0" nor
// "01883" passes. port can be overwritten even on failure: "70000" is stored before the range
// check returns false.
bool ParsePort(std::string_view text, int& port) {
  if (text.empty() || text.size() > 5 || text.front() == '0') return false;
  auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), port);
  return problem == std::errc() && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

// Checks the characters and the length only, not the structure of a name. A colon passes because
// IPv6 addresses need it; ParseBrokerAddress refuses one outside brackets. 253 is the longest DNS
// name in text form.
bool ValidHost(std::string_view host) {
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
              c == ':' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

// Lower case fails here, so ParseStationOptions passes the name through screen::UpperAscii first.
// The MQTT characters /, + and # are outside the set, so a name stays within one topic level.
bool ValidPositionName(std::string_view name) {
  if (name.empty() || name.size() > PositionNameLimit) return false;
  for (char c : name) {
    if (!IsNameCharacter(c)) return false;
  }
  return true;
}

bool ValidSharedContestName(std::string_view name) {
  if (name.empty() || name.size() > 8) return false;
  for (char c : name) {
    if (!IsNameCharacter(c) && c != '_') return false;
  }
  return true;
}

bool ParseBrokerAddress(std::string_view address, BrokerSettings& broker, std::string& error) {
  std::string_view rest;
  if (Starts(address, "mqtt://")) {
    broker.tls = false;
    broker.port = 1883;
    rest = address.substr(7);
  } else if (Starts(address, "mqtts://")) {
    broker.tls = true;
    broker.port = 8883;
    rest = address.substr(8);
  } else {
    error = "--net wants mqtt://HOST[:PORT] or mqtts://HOST[:PORT]";
    return false;
  }
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  // This has to stay ahead of the split into host and port: the later messages quote those parts,
  // and with user:password@host they would show the password.
  if (rest.find('@') != std::string_view::npos) {
    error = "--net: no user or password in the address; give them in a file with --net-auth=FILE";
    return false;
  }
  std::string_view host = rest;
  std::string_view port;
  if (Starts(rest, "[")) {
    auto close = rest.find(']');
    if (close == std::string_view::npos) {
      error = "--net: an IPv6 address needs its closing ]";
      return false;
    }
    // For "[::1]:8883" close is 4, so host becomes "::1" and after becomes ":8883".
    host = rest.substr(1, close - 1);
    std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') {
        error = "--net: unexpected text after the address";
        return false;
      }
      port = after.substr(1);
      if (port.empty()) {
        error = "--net: the port after : is missing";
        return false;
      }
    }
  } else if (auto colon = rest.rfind(':'); colon != std::string_view::npos) {
    host = rest.substr(0, colon);
    port = rest.substr(colon + 1);
    if (port.empty()) {
      error = "--net: the port after : is missing";
      return false;
    }
  }
  // Without brackets the text was split at its last colon, so a colon still in host means a bare
  // IPv6 address: "::1" gives host ":" and port "1" and is refused. An empty host ends here too.
  if (!ValidHost(host) || (!Starts(rest, "[") && host.find(':') != std::string_view::npos)) {
    error = "--net: not a host name or address: " + std::string(host);
    return false;
  }
  // An empty port leaves the default of the scheme in place.
  if (!port.empty() && !ParsePort(port, broker.port)) {
    error = "--net: not a port (1-65535): " + std::string(port);
    return false;
  }
  broker.host = std::string(host);
  return true;
}

bool ParseAuthText(std::string_view text, std::string& user, std::string& password, std::string& error) {
  // Cuts the next line off the front of from and leaves the remainder there; after the last line
  // from is empty.
  auto line = [&](std::string_view& from) {
    auto end = from.find('\n');
    std::string_view found = from.substr(0, end);
    from = end == std::string_view::npos ? std::string_view() : from.substr(end + 1);
    if (!found.empty() && found.back() == '\r') found.remove_suffix(1);
    return found;
  };
  std::string_view rest = text;
  std::string_view first = line(rest);
  // Has to be read before the second call to line, which consumes the text. It tells "user\n",
  // where the password line is missing, from "user\n\n", where it is there but empty and is
  // accepted. Lines after the second are ignored.
  bool hasSecond = !rest.empty();
  std::string_view second = line(rest);
  if (first.empty() || !hasSecond) {
    error = "the user on the first line and the password on the second";
    return false;
  }
  user = std::string(first);
  password = std::string(second);
  return true;
}

bool ParseStationOptions(const std::vector<std::string>& args, StationOptions& options,
                         std::vector<std::string>& rest, std::string& error) {
  std::string authFile;
  bool positionGiven = false;
  for (const std::string& arg : args) {
    if (Starts(arg, "--net=")) {
      if (!ParseBrokerAddress(std::string_view(arg).substr(6), options.broker, error)) return false;
      options.enabled = true;
    } else if (Starts(arg, "--position=")) {
      // The message below speaks of letters in general because "432a" is raised to "432A" before
      // the check. If the option is repeated, the last name counts.
      options.position = screen::UpperAscii(std::string_view(arg).substr(11));
      positionGiven = true;
      if (!ValidPositionName(options.position)) {
        error = "--position: one to six letters, digits or - (for example 144, 432A, RX2)";
        return false;
      }
    } else if (Starts(arg, "--net-auth=")) {
      authFile = arg.substr(11);
    } else if (Starts(arg, "--net-ca=")) {
      options.broker.caFile = arg.substr(9);
      if (options.broker.caFile.empty()) {
        error = "--net-ca: which file?";
        return false;
      }
    } else {
      rest.push_back(arg);
    }
  }
  // Without --net the other station options are an error rather than being silently ignored. A
  // command line with none of them succeeds and leaves enabled false.
  if (!options.enabled) {
    if (positionGiven || !authFile.empty() || !options.broker.caFile.empty()) {
      error = "--position, --net-auth and --net-ca need --net=mqtt://HOST";
      return false;
    }
    return true;
  }
  if (!positionGiven) {
    error = "--net needs --position=NAME, this position's name in the station (for example 144)";
    return false;
  }
  if (!options.broker.caFile.empty() && !options.broker.tls) {
    error = "--net-ca is for mqtts:// addresses";
    return false;
  }
  // The file is read only to report a bad one early: the text is dropped afterwards and the
  // settings keep just the path. The search wants the PEM marker, so a certificate in binary DER
  // form is refused.
  if (!options.broker.caFile.empty()) {
    std::string certificates;
    std::string reason;
    if (!platform::ReadHostFile(options.broker.caFile, certificates, reason)) {
      error = "--net-ca: " + options.broker.caFile + ": " + reason;
      return false;
    }
    if (certificates.find("-----BEGIN CERTIFICATE-----") == std::string::npos) {
      error = "--net-ca: " + options.broker.caFile + ": no certificate in it (PEM, -----BEGIN CERTIFICATE-----)";
      return false;
    }
  }
  if (!authFile.empty()) {
    std::string text;
    std::string reason;
    if (!platform::ReadOwnerOnlyFile(authFile, text, reason)) {
      error = "--net-auth: " + reason;
      return false;
    }
    // user and password are written only once both lines have been accepted, so a bad file leaves
    // them as they were.
    if (!ParseAuthText(text, options.broker.user, options.broker.password, reason)) {
      error = "--net-auth: " + authFile + ": " + reason;
      return false;
    }
  }
  return true;
}

std::string StationOptionsHelp() {
  return "  --net=mqtt://HOST[:PORT]\n"
         "                         share the contest with the station's other positions\n"
         "                         through the MQTT broker at HOST (port 1883;\n"
         "                         mqtts:// for TLS, port 8883)\n"
         "  --position=NAME        this position's name: 1-6 letters, digits or -\n"
         "  --net-auth=FILE        the broker's user (first line) and password (second\n"
         "                         line); FILE must be readable by its owner only\n"
         "  --net-ca=FILE          CA certificates for mqtts:// (default: the system's)\n";
}

}  // namespace shared_station
