/*
 * Turns a logged libmosquitto line and the result of the certificate check into one sentence for
 * the operator. TlsReason goes from the specific to the general: libmosquitto's own messages, the
 * verify result, known OpenSSL phrases, and finally OpenSSL's words as they stand. The order
 * matters, since an OpenSSL line alone does not tell which certificate problem it was.
 */
#include "shared_station/tls_reasons.h"

#include <openssl/x509_vfy.h>

#include <string_view>

namespace shared_station {
namespace {

bool Has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The words after OpenSSL's error code: "error:0A000086:SSL routines::certificate verify failed".
std::string OpenSslWords(std::string_view line) {
  // Takes the text after the last colon, or the whole line if there is none, cut to 80 characters.
  // Control characters and bytes outside ASCII become "?", so they cannot disturb the screen.
  std::size_t last = line.rfind(':');
  std::string_view words = last == std::string_view::npos ? line : line.substr(last + 1);
  std::string printable;
  for (char c : words.substr(0, 80)) printable += c >= ' ' && c < 127 ? c : '?';
  return printable;
}

}  // namespace

std::string TlsReason(const TlsFailure& failure, const BrokerSettings& settings) {
  std::string_view line = failure.logLine;
  std::string where = settings.host + ":" + std::to_string(settings.port);
  std::string cas = settings.caFile.empty() ? "the system's (--net-ca)" : settings.caFile;
  if (Has(line, "Unable to load CA certificates")) return "TLS: no certificate in " + cas;
  // libmosquitto checks the name itself, and says so before OpenSSL does.
  if (Has(line, "host name verification failed")) return "TLS: the broker's certificate is not for " + settings.host;
  // Any other line gives an empty reason, even if verifyResult holds an error.
  if (!Has(line, "OpenSSL Error")) return {};
  switch (failure.verifyResult) {
    // The certificate was not the trouble, so the text of the line decides below. Every other
    // value returns from within the switch.
    case X509_V_OK: break;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
    case X509_V_ERR_CERT_SIGNATURE_FAILURE:
      return "TLS: the broker's certificate is from a CA not in " + cas;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return "TLS: the broker's certificate is not for " + settings.host;
    case X509_V_ERR_CERT_HAS_EXPIRED: return "TLS: the broker's certificate has expired";
    case X509_V_ERR_CERT_NOT_YET_VALID: return "TLS: the broker's certificate is not valid yet (is the clock right?)";
    default: return "TLS: the broker's certificate: " + failure.verifyText;
  }
  // The broker answered the handshake with something that is not TLS, or
  // hung up on it.
  if (Has(line, "wrong version number") || Has(line, "unexpected eof") || Has(line, "packet length too long") ||
      Has(line, "record layer failure") || Has(line, "http request")) {
    return "TLS: no TLS on " + where + " (an mqtt:// port?)";
  }
  return "TLS: " + OpenSslWords(line);
}

}  // namespace shared_station
