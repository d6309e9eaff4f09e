#include "reports/log_details.h"

#include <algorithm>

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "reports/station_description.h"
#include "rules/chosen_rules.h"
#include "rules/rules_file.h"
#include "screen/text_helpers.h"

namespace reports {
namespace {

using screen::Trimmed;

constexpr std::string_view ContestIdKey = "CONTEST-ID";
constexpr std::string_view RulesKey = "RULES";

// A value as the dialog could have typed it: no control bytes.
std::string Printable(std::string_view text) {
  std::string value;
  for (char c : text) {
    auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) value += c;
  }
  return value;
}

int BandOfLabel(std::string_view label) {
  std::string upper = screen::UpperAscii(label);
  for (int band = 1; band <= core::BandCount; ++band) {
    if (upper == core::BandTable[band].Label) return band;
  }
  return 0;
}

void SetStationValue(BandStation& station, std::string_view key, std::string_view value) {
  if (key == "TITLE") station.Title = value;
  if (key == "TX") station.Tx = value;
  if (key == "POWER") station.Power = value;
  if (key == "RX") station.Rx = value;
  if (key == "ANTENNA") station.Antenna = value;
  if (key == "ASL") station.Asl = value;
}

}  // namespace

bool IsContestId(std::string_view text) {
  auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/' || c == '_' || c == '.';
  };
  return !text.empty() && text.size() <= ContestIdWidth && std::all_of(text.begin(), text.end(), allowed);
}

std::string ContestIdOf(const LogDetails& details) {
  return details.ContestId.empty() ? rules::Current().CabrilloId : details.ContestId;
}

bool KeepPickedContestId(LogDetails& details, std::string_view picked) {
  std::string kept = picked == rules::Current().CabrilloId ? std::string() : std::string(picked);
  if (kept == details.ContestId) return false;
  details.ContestId = kept;
  return true;
}

std::string LogDetailsFileName() { return core::ContestName.Str() + ".LGD"; }

std::string LogDetailsText(const LogDetails& details) {
  std::string text;
  auto line = [&text](std::string_view key, std::string_view value) {
    text += key;
    text += '=';
    text += value;
    text += "\r\n";
  };
  if (IsContestId(details.ContestId)) line(ContestIdKey, details.ContestId);
  if (rules::IsRulesName(details.Rules)) line(RulesKey, details.Rules);
  for (int band = 1; band <= core::BandCount; ++band) {
    const BandStation& station = details.Bands[band];
    if (!station.Described) continue;
    text += "[" + std::string(core::BandTable[band].Label) + "]\r\n";
    line("TITLE", station.Title);
    line("TX", station.Tx);
    line("POWER", station.Power);
    line("RX", station.Rx);
    line("ANTENNA", station.Antenna);
    line("ASL", station.Asl);
  }
  return text;
}

LogDetails ReadLogDetails() {
  LogDetails details;
  if (!platform::FileExists(LogDetailsFileName())) return details;
  auto reader = platform::TextReader::Open(LogDetailsFileName());
  int band = -1;  // before any section; 0 in a section of no band
  for (std::string line; reader.ReadLine(line);) {
    std::string trimmed = Trimmed(Printable(line));
    if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
      band = BandOfLabel(Trimmed(std::string_view(trimmed).substr(1, trimmed.size() - 2)));
      if (band > 0) details.Bands[band].Described = true;
      continue;
    }
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = screen::UpperAscii(Trimmed(Printable(std::string_view(line).substr(0, equals))));
    std::string value = Printable(std::string_view(line).substr(equals + 1));
    if (band < 0 && key == ContestIdKey) {
      std::string id = screen::UpperAscii(Trimmed(value));
      if (IsContestId(id)) details.ContestId = id;
    } else if (band < 0 && key == RulesKey) {
      std::string name = screen::UpperAscii(Trimmed(value));
      if (rules::IsRulesName(name)) details.Rules = name;
    } else if (band > 0) {
      SetStationValue(details.Bands[band], key, value);
    }
  }
  return details;
}

void WriteLogDetails(platform::FileWrites& writes, const LogDetails& details) {
  auto file = writes.Replace(LogDetailsFileName());
  file.Write(LogDetailsText(details));
  file.Commit();
}

void KeepCurrentBandStation(platform::FileWrites& writes) {
  LogDetails details = ReadLogDetails();
  BandStation& station = details.Bands[core::CurrentBand];
  station.Described = true;
  station.Title = core::ContestTitle;
  station.Tx = TxDescription;
  station.Power = TxPower;
  station.Rx = RxDescription;
  station.Antenna = AntennaDescription;
  station.Asl = AntennaAsl;
  WriteLogDetails(writes, details);
}

}  // namespace reports
