#pragma once
// Why a TLS connection to the broker failed, in the operator's words: the
// broker's certificate is from a CA this position does not know, is for
// another host name, has expired; the CA file holds no certificate; the
// port speaks no TLS. libmosquitto tells only "a TLS error occurred".
#include <string>

#include "shared_station/station_options.h"

namespace shared_station {

struct TlsFailure {
  std::string logLine;     // the error line libmosquitto logged
  long verifyResult = 0;   // how the certificate check ended (X509_V_OK: it did not fail)
  std::string verifyText;  // OpenSSL's words for it
};

// The reason, starting "TLS: "; empty when the line is no TLS failure.
std::string TlsReason(const TlsFailure& failure, const BrokerSettings& settings);

}  // namespace shared_station
