/*
 * Turns the station's command-line options into a RadioConfig and hands the other arguments on in
 * their order. ParseRadioOptions matches each argument against the known prefixes; --rig= and
 * --rot= share ParseDevice, which tells a local device from a daemon and leaves the daemon's
 * address to ParseDaemon. The parsers answer false, and the message is made from the option's
 * text, with the baud rate named when that was the trouble. Nothing is opened or connected here.
 */
#include "radio_data/radio_options.h"

#include "radio_data/band_plan.h"

namespace radio {
namespace {

// Nine digits at most, so that stoi cannot overflow: 999999999 still fits a 32-bit int.
bool Digits(std::string_view text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// HOST, HOST:PORT, [V6]:PORT or nothing, after "rigctld" / "rotctld".
bool ParseDaemon(std::string_view text, int defaultPort, DeviceAddress& address) {
  std::string host = "localhost";
  int port = defaultPort;
  if (!text.empty()) {
    std::string_view rest = text;
    if (rest.front() == '[') {
      auto close = rest.find(']');
      if (close == std::string_view::npos) return false;
      // The brackets stay part of the host, so [::1]:4532 is put together again as it was given.
      host = std::string(rest.substr(0, close + 1));
      rest = rest.substr(close + 1);
      if (!rest.empty() && rest.front() != ':') return false;
      if (!rest.empty()) rest.remove_prefix(1);
    } else {
      auto colon = rest.find(':');
      // The first colon ends the host, so an IPv6 address needs its brackets: "::1" leaves an
      // empty host and "fe80::1" the port ":1", and both are refused.
      host = std::string(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    if (host.empty()) return false;
    // "HOST:" with nothing after the colon keeps the default port.
    if (!rest.empty()) {
      if (!Digits(rest)) return false;
      port = std::stoi(std::string(rest));
      if (port < 1 || port > 65535) return false;
    }
  }
  address.daemon = true;
  address.path = host + ":" + std::to_string(port);
  return true;
}

// The names of /dev/serial/by-path hold colons, each followed by a digit
// (pci-0000:00:14.0-usb-0:2:1.0-port0).
bool ColonsBelongToThePath(std::string_view path, std::string_view lastPart) {
  return path.starts_with("/dev/serial/by-path/") && !lastPart.empty() && lastPart.front() >= '0' &&
         lastPart.front() <= '9';
}

// MODEL[:DEVICE[:BAUD]] or DAEMON[:HOST[:PORT]]. A device node may hold
// colons itself (/dev/serial/by-path/...): an all-digit last part is the
// baud rate, and any other last part is refused as one (badBaud), unless
// it is part of such a name.
bool ParseDevice(std::string_view text, std::string_view daemonName, int netModel, int defaultPort,
                 DeviceAddress& address, std::string& badBaud) {
  auto colon = text.find(':');
  std::string_view head = text.substr(0, colon);
  std::string_view rest = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
  // A colon promises a device or host, so "1035:" and "rigctld:" are refused, while "1035" and
  // "rigctld" alone will do.
  if (colon != std::string_view::npos && rest.empty()) return false;
  if (head == daemonName) {
    address.model = netModel;
    return ParseDaemon(rest, defaultPort, address);
  }
  if (!Digits(head)) return false;
  address.model = std::stoi(std::string(head));
  if (address.model <= 0) return false;
  // The daemon's model given by number means the same as its name: 2:HOST:PORT is read as
  // rigctld:HOST:PORT, without a baud rate.
  if (address.model == netModel) return ParseDaemon(rest, defaultPort, address);
  // Only the last part can be the baud rate: 1035:/dev/ttyUSB1:38400 gives the path /dev/ttyUSB1
  // and 38400. A by-path name ending in ":1.0-port0" is not all digits but begins with one, so it
  // stays whole and the baud rate stays 0.
  auto last = rest.rfind(':');
  if (last != std::string_view::npos) {
    std::string_view lastPart = rest.substr(last + 1);
    if (Digits(lastPart)) {
      address.baud = std::stoi(std::string(lastPart));
      rest = rest.substr(0, last);
    } else if (!ColonsBelongToThePath(rest, lastPart)) {
      // An empty last part leaves badBaud empty, and WhatIsWrong then shows the general form
      // instead.
      badBaud = std::string(lastPart);
      return false;
    }
  }
  address.path = std::string(rest);
  return address.baud >= 0;
}

std::string WhatIsWrong(const std::string& badBaud, std::string_view daemonName) {
  if (!badBaud.empty()) return "the baud rate is a number, not \"" + badBaud + "\"";
  return "MODEL[:DEVICE[:BAUD]] or " + std::string(daemonName) + "[:HOST[:PORT]] (see --help)";
}

// The prefixes end in "=", which keeps --rig= from taking --rig-follow=off. Without a match value
// is left as it was.
bool Takes(const std::string& arg, std::string_view prefix, std::string& value) {
  if (arg.rfind(prefix, 0) != 0) return false;
  value = arg.substr(prefix.size());
  return true;
}

}  // namespace

std::string DeviceAddress::Describe() const {
  if (!path.empty()) return path;
  return "model " + std::to_string(model);
}

// Stops at the first bad option; config and rest then hold what came before it. A repeated --rig=,
// --rot= or --rig-follow= replaces the earlier one, but a second transverter for a band is an
// error.
bool ParseRadioOptions(const std::vector<std::string>& args, RadioConfig& config, std::vector<std::string>& rest,
                         std::string& error) {
  for (const std::string& arg : args) {
    std::string value;
    if (Takes(arg, "--rig=", value)) {
      // A new address for each option, so a repeated --rig= inherits no path or baud rate from the
      // one before.
      DeviceAddress address;
      std::string badBaud;
      if (!ParseDevice(value, "rigctld", NetRigctlModel, RigctldPort, address, badBaud)) {
        error = "--rig=" + value + ": " + WhatIsWrong(badBaud, "rigctld");
        return false;
      }
      config.rig = address;
    } else if (Takes(arg, "--rot=", value)) {
      DeviceAddress address;
      std::string badBaud;
      if (!ParseDevice(value, "rotctld", NetRotctlModel, RotctldPort, address, badBaud)) {
        error = "--rot=" + value + ": " + WhatIsWrong(badBaud, "rotctld");
        return false;
      }
      config.rotator = address;
    } else if (Takes(arg, "--rig-follow=", value)) {
      if (value != "off" && value != "on") {
        error = "--rig-follow=" + value + ": on or off";
        return false;
      }
      config.followRig = value == "on";
    } else if (Takes(arg, "--xvtr=", value)) {
      Transverter transverter;
      // ParseTransverter is handed error itself, so no message is made here.
      if (!ParseTransverter(value, transverter, error)) return false;
      for (const Transverter& other : config.transverters) {
        if (other.band == transverter.band) {
          error = "--xvtr=" + value + ": that band has a transverter already";
          return false;
        }
      }
      config.transverters.push_back(transverter);
    } else {
      rest.push_back(arg);
    }
  }
  return true;
}

// The default ports are written out in this text; a change to RigctldPort or RotctldPort must be
// made here too.
std::string RadioOptionsHelp() {
  return "  --rig=MODEL[:DEVICE[:BAUD]]\n"
         "                         the rig through Hamlib (--rig=1 is Hamlib's dummy,\n"
         "                         --rig=1035:/dev/ttyUSB1:38400; a model on a serial\n"
         "                         port needs its DEVICE)\n"
         "  --rig=rigctld[:HOST[:PORT]]\n"
         "                         the rig through a rigctld daemon (localhost, 4532)\n"
         "  --rot=MODEL[:DEVICE[:BAUD]]\n"
         "                         the antenna rotator through Hamlib (--rot=1 the dummy)\n"
         "  --rot=rotctld[:HOST[:PORT]]\n"
         "                         the rotator through a rotctld daemon (localhost, 4533)\n"
         "  --rig-follow=off       the log does not follow the rig's band and mode\n"
         "  --xvtr=BAND:IF_MHZ:LO_MHZ\n"
         "                         a transverter: on BAND the rig works at IF_MHZ to\n"
         "                         IF_MHZ + 2, the band frequency is the rig's plus\n"
         "                         LO_MHZ (--xvtr=10G:144:10224)\n"
         "  --list-rigs, --list-rots\n"
         "                         Hamlib's rig and rotator models\n";
}

}  // namespace radio
