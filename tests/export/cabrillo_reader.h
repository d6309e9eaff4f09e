#pragma once
// A strict Cabrillo 3.0 reader of the tests' own, written from the format's
// rules and apart from the program's writer: it reads a log the way a
// contest robot does and lists every problem it finds (an empty list: the
// robot takes the log).
//   - START-OF-LOG: 3.0 first, END-OF-LOG: last, every line "TAG: value";
//   - only the format's tags (and X- tags, which the robots skip); the
//     header before the first QSO line; CALLSIGN and CONTEST once;
//   - the CATEGORY- values from the format's lists; CLAIMED-SCORE a whole
//     number; at most six ADDRESS lines of at most 45 characters;
//   - QSO lines of the VHF template with reports, serials and locators:
//     band (or kHz), mode CW PH FM RY DG, a real date and time, the sent
//     call, report, serial and locator, the received call, report, serial
//     and locator; a received value the other station did not give is "-";
//     or, for the ARRL's VHF contests, of the template of the grids alone:
//     band, mode, date, time, the sent call and grid, the received call and
//     grid;
//   - the QSO lines in time order.
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace exports::testing {

// Which QSO line the log must have.
enum class QsoTemplate { Exchange, Grids };

struct CabrilloQso {
  std::string band, mode, date, time, sentCall, sentReport, sentSerial, sentGrid, call, report, serial, grid;
};

struct CabrilloLog {
  std::vector<std::string> problems;
  std::multimap<std::string, std::string> header;
  std::vector<CabrilloQso> qsos;  // the QSO: lines (X-QSO: lines are skipped, as the robots skip them)
  std::string Value(const std::string& tag) const {
    auto found = header.find(tag);
    return found == header.end() ? std::string("(no " + tag + ")") : found->second;
  }
};

namespace cabrillo_detail {

inline bool AllOf(const std::string& s, const char* set) { return !s.empty() && s.find_first_not_of(set) == std::string::npos; }
inline bool Digits(const std::string& s) { return AllOf(s, "0123456789"); }

inline bool IsCall(const std::string& s) {
  return s.size() >= 3 && AllOf(s, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/") && s.find_first_of("0123456789") != std::string::npos &&
         s.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos && s.front() != '/' && s.back() != '/';
}
inline bool IsGrid(const std::string& s) {
  auto in = [](char c, char a, char b) { return c >= a && c <= b; };
  if (s.size() != 4 && s.size() != 6) return false;
  if (!in(s[0], 'A', 'R') || !in(s[1], 'A', 'R') || !in(s[2], '0', '9') || !in(s[3], '0', '9')) return false;
  return s.size() == 4 || (in(s[4], 'A', 'X') && in(s[5], 'A', 'X'));
}
// Two or three digits, and an aurora or scatter letter after them.
inline bool IsReport(const std::string& s) {
  std::string digits = s;
  if (!digits.empty() && digits.back() >= 'A' && digits.back() <= 'Z') digits.pop_back();
  return Digits(digits) && digits.size() >= 2 && digits.size() <= 3;
}
inline bool IsDate(const std::string& s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  std::string y = s.substr(0, 4), m = s.substr(5, 2), d = s.substr(8, 2);
  if (!Digits(y) || !Digits(m) || !Digits(d)) return false;
  int year = std::atoi(y.c_str()), month = std::atoi(m.c_str()), day = std::atoi(d.c_str());
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const int days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return year >= 1900 && month >= 1 && month <= 12 && day >= 1 && day <= days[month - 1];
}
inline bool IsTime(const std::string& s) {
  return s.size() == 4 && Digits(s) && std::atoi(s.substr(0, 2).c_str()) <= 23 && std::atoi(s.substr(2).c_str()) <= 59;
}
inline bool IsFrequency(const std::string& s) {
  static const std::set<std::string> bands = {"50",  "70",  "144",  "222",  "432",  "902",  "1.2G", "2.3G", "3.4G",
                                              "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT"};
  return bands.contains(s) || (Digits(s) && s.size() <= 7);
}

inline const std::map<std::string, std::set<std::string>>& Categories() {
  static const std::map<std::string, std::set<std::string>> lists = {
      {"CATEGORY-ASSISTED", {"ASSISTED", "NON-ASSISTED"}},
      {"CATEGORY-BAND", {"ALL", "160M", "80M", "40M", "20M", "15M", "10M", "6M", "4M", "2M", "222", "432", "902",
                         "1.2G", "2.3G", "3.4G", "5.7G", "10G", "24G", "47G", "75G", "122G", "134G", "241G", "LIGHT",
                         "VHF-3-BAND", "VHF-FM-ONLY"}},
      {"CATEGORY-MODE", {"CW", "DIGI", "FM", "RTTY", "SSB", "MIXED"}},
      {"CATEGORY-OPERATOR", {"SINGLE-OP", "MULTI-OP", "CHECKLOG"}},
      {"CATEGORY-POWER", {"HIGH", "LOW", "QRP"}},
      {"CATEGORY-STATION", {"DISTRIBUTED", "FIXED", "MOBILE", "PORTABLE", "ROVER", "ROVER-LIMITED",
                            "ROVER-UNLIMITED", "EXPEDITION", "HQ", "SCHOOL", "EXPLORER"}},
      {"CATEGORY-TIME", {"6-HOURS", "8-HOURS", "12-HOURS", "24-HOURS"}},
      {"CATEGORY-TRANSMITTER", {"ONE", "TWO", "LIMITED", "UNLIMITED", "SWL"}},
  };
  return lists;
}

inline const std::set<std::string>& FreeTags() {
  static const std::set<std::string> tags = {
      "CALLSIGN", "CONTEST", "CATEGORY-OVERLAY", "CERTIFICATE", "CLAIMED-SCORE", "CLUB", "CREATED-BY", "EMAIL",
      "GRID-LOCATOR", "LOCATION", "NAME", "ADDRESS", "ADDRESS-CITY", "ADDRESS-STATE-PROVINCE", "ADDRESS-POSTALCODE",
      "ADDRESS-COUNTRY", "OPERATORS", "OFFTIME", "SOAPBOX", "DEBUG"};
  return tags;
}

}  // namespace cabrillo_detail

inline CabrilloLog ReadCabrillo(const std::string& text, QsoTemplate qsoTemplate = QsoTemplate::Exchange) {
  using namespace cabrillo_detail;
  CabrilloLog log;
  auto problem = [&](const std::string& what) { log.problems.push_back(what); };
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) {
      problem("a last line without its line end");
      end = text.size();
    }
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    at = end + 1;
  }
  if (lines.empty() || lines.front() != "START-OF-LOG: 3.0") problem("START-OF-LOG: 3.0 is not the first line");
  if (lines.empty() || lines.back() != "END-OF-LOG:") problem("END-OF-LOG: is not the last line");
  bool inQsos = false;
  std::string lastMoment;
  int addresses = 0;
  for (std::size_t n = 1; n + 1 < lines.size(); ++n) {
    const std::string& line = lines[n];
    for (unsigned char c : line) {
      if (c < 32 || c > 126) {
        problem("line " + std::to_string(n + 1) + ": a byte that is not printable ASCII");
        break;
      }
    }
    std::size_t colon = line.find(':');
    if (colon == std::string::npos || (colon + 1 < line.size() && line[colon + 1] != ' ')) {
      problem("line " + std::to_string(n + 1) + " is no TAG: value: " + line);
      continue;
    }
    std::string tag = line.substr(0, colon);
    std::string value = colon + 2 <= line.size() ? line.substr(colon + 2) : std::string();
    if (tag.starts_with("X-")) continue;  // skipped by every robot, X-QSO: lines too
    if (tag == "QSO") {
      inQsos = true;
      std::istringstream fields(value);
      std::vector<std::string> f;
      for (std::string field; fields >> field;) f.push_back(field);
      bool grids = qsoTemplate == QsoTemplate::Grids;
      if (f.size() != (grids ? 8u : 12u)) {
        problem("QSO line of " + std::to_string(f.size()) + " fields: " + line);
        continue;
      }
      CabrilloQso q = grids ? CabrilloQso{f[0], f[1], f[2], f[3], f[4], "", "", f[5], f[6], "", "", f[7]}
                            : CabrilloQso{f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11]};
      bool formed = IsFrequency(q.band) && std::set<std::string>{"CW", "PH", "FM", "RY", "DG"}.contains(q.mode) &&
                    IsDate(q.date) && IsTime(q.time) && IsCall(q.sentCall) && IsGrid(q.sentGrid) && IsCall(q.call) &&
                    (q.grid == "-" || IsGrid(q.grid));
      if (!grids) {
        formed = formed && IsReport(q.sentReport) && Digits(q.sentSerial) && (q.report == "-" || IsReport(q.report)) &&
                 (q.serial == "-" || Digits(q.serial));
      }
      if (!formed) problem("QSO line with a malformed field: " + line);
      std::string moment = q.date + q.time;
      if (moment < lastMoment) problem("QSOs need to be in time order: " + line);
      lastMoment = std::max(lastMoment, moment);
      log.qsos.push_back(q);
      continue;
    }
    if (inQsos) problem("a header line among the QSO lines: " + line);
    log.header.emplace(tag, value);
    auto category = Categories().find(tag);
    if (category != Categories().end()) {
      if (!category->second.contains(value)) problem(tag + ": " + value + " is none of the format's values");
    } else if (!FreeTags().contains(tag)) {
      problem("a tag the format does not have: " + tag);
    }
    if (tag == "CLAIMED-SCORE" && !Digits(value)) problem("CLAIMED-SCORE is no whole number: " + value);
    if (tag == "ADDRESS" && (++addresses > 6 || value.size() > 45)) problem("ADDRESS: more than 6 lines of 45");
    if (tag == "CALLSIGN" && !IsCall(value)) problem("CALLSIGN is no call: " + value);
  }
  for (const char* once : {"CALLSIGN", "CONTEST"}) {
    if (log.header.count(once) != 1) problem(std::string(once) + " not given exactly once");
  }
  return log;
}

}  // namespace exports::testing
