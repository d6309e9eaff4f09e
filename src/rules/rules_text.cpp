#include "rules/rules_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace rules {
namespace {

constexpr std::size_t MaxFileSize = 64 * 1024;
constexpr std::size_t MaxLineLength = 200;
constexpr std::size_t MaxTitleLength = 60;
constexpr std::size_t MaxCabrilloIdLength = 25;
constexpr int64_t MaxFixed = 100000;
constexpr int64_t MaxFactor = 10000;
constexpr int64_t MaxKmAdded = 1000;

template <typename Value>
struct Word {
  std::string_view text;
  Value value;
};

constexpr std::array<Word<CabrilloField>, 14> CabrilloWords = {{
    {"FREQ", CabrilloField::Freq},
    {"MODE", CabrilloField::Mode},
    {"DATE", CabrilloField::Date},
    {"TIME", CabrilloField::Time},
    {"MYCALL", CabrilloField::MyCall},
    {"RS_SENT", CabrilloField::RsSent},
    {"SERIAL_SENT", CabrilloField::SerialSent},
    {"MYLOC", CabrilloField::MyLocator},
    {"MYSQUARE", CabrilloField::MySquare},
    {"CALL", CabrilloField::Call},
    {"RS_RCVD", CabrilloField::RsReceived},
    {"SERIAL_RCVD", CabrilloField::SerialReceived},
    {"LOC", CabrilloField::Locator},
    {"SQUARE", CabrilloField::Square},
}};

constexpr std::array<Word<MultiplierKind>, 3> MultiplierWords = {{
    {"SQUARE", MultiplierKind::Square},
    {"LOCATOR", MultiplierKind::Locator},
    {"DXCC", MultiplierKind::Country},
}};

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(Upper(text.substr(start, end - start)));
    at = end;
  }
  return words;
}

template <typename Value, std::size_t N>
std::optional<Value> Find(const std::array<Word<Value>, N>& words, std::string_view text) {
  for (const auto& word : words) {
    if (word.text == text) return word.value;
  }
  return std::nullopt;
}

std::optional<int64_t> WholeNumber(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

// A decimal number with a point (111.2), no exponent.
std::optional<double> DecimalNumber(std::string_view text, double low, double high) {
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos ||
      std::count(text.begin(), text.end(), '.') > 1 || text.front() == '.' || text.back() == '.') {
    return std::nullopt;
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

bool IsContestIdText(std::string_view text) {
  auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '/' || c == '_' || c == '.';
  };
  return !text.empty() && text.size() <= MaxCabrilloIdLength && std::all_of(text.begin(), text.end(), allowed);
}

// Reads the lines into the rules; remembers on which line each key stood,
// for the checks of the whole.
class Reader {
 public:
  explicit Reader(Rules& rules) : rules_(rules) {}

  bool Line(int number, std::string_view line, RulesError& error) {
    line_ = number;
    error_ = &error;
    std::size_t hash = line.find('#');
    std::string_view content = Trimmed(line.substr(0, hash));
    if (content.empty()) return true;
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      std::vector<std::string> words = Words(content);
      if (words.front() == "BAND") return Band(words);
      return Fail("neither KEY = VALUE nor a BAND line");
    }
    std::string key = Upper(Trimmed(content.substr(0, equals)));
    std::string_view value = Trimmed(content.substr(equals + 1));
    if (key.empty()) return Fail("no key before \"=\"");
    if (keyLines_.contains(key)) return Fail(key + " is given twice (first on line " + std::to_string(keyLines_[key]) + ")");
    keyLines_[key] = number;
    if (value.empty()) return Fail(key + " has no value");
    return Setting(key, value);
  }

  bool Whole(RulesError& error) {
    error_ = &error;
    if (!keyLines_.contains("TITLE")) return FailAt(0, "no TITLE");
    if (rules_.Bands.empty()) return FailAt(0, "no BAND line: no band would score");
    bool locator = rules_.HasMultiplier(MultiplierKind::Locator);
    if (locator && rules_.Locator != LocatorNeeded::Full) {
      return FailAt(keyLines_["MULTIPLIER"], "a LOCATOR multiplier needs six-character locators (EXCHANGE with LOCATOR)");
    }
    if (rules_.Count == MultiplierCount::Once && rules_.Combine == Combination::PerBand) {
      return FailAt(keyLines_["MULTIPLIER_COUNT"], "MULTIPLIER_COUNT = ONCE needs SCORE = ALL_BANDS");
    }
    if (rules_.MultiplierPoints > 0 && rules_.Multipliers.empty()) {
      return FailAt(keyLines_["MULTIPLIER_POINTS"], "MULTIPLIER_POINTS without a MULTIPLIER");
    }
    return true;
  }

 private:
  bool Fail(const std::string& reason) { return FailAt(line_, reason); }
  bool FailAt(int line, const std::string& reason) {
    error_->Line = line;
    error_->Reason = reason;
    return false;
  }

  bool Band(const std::vector<std::string>& words) {
    if (words.size() != 4) return Fail("a BAND line is BAND, the band, its points and its km factor");
    const std::string& label = words[1];
    if (!IsKnownBandLabel(label)) return Fail("no band " + label + " (50, 144, 432, 1G2, 2G3, 3G4, 5G6, 10G, ...)");
    if (rules_.Band(label) != nullptr) return Fail("band " + label + " is given twice");
    auto fixed = WholeNumber(words[2], 0, MaxFixed);
    if (!fixed) return Fail("the points of band " + label + " are not a whole number from 0 to 100000");
    auto factor = WholeNumber(words[3], 0, MaxFactor);
    if (!factor) return Fail("the km factor of band " + label + " is not a whole number from 0 to 10000");
    rules_.Bands.push_back({label, *fixed, *factor});
    return true;
  }

  // One word of the given ones.
  template <typename Value>
  bool Choice(std::string_view key, std::string_view value, std::initializer_list<std::pair<std::string_view, Value>> words,
              Value& into) {
    std::string word = Upper(value);
    std::string list;
    for (const auto& [text, meaning] : words) {
      if (word == text) {
        into = meaning;
        return true;
      }
      list += (list.empty() ? "" : ", ") + std::string(text);
    }
    return Fail(std::string(key) + " is one of " + list + ", not " + std::string(value));
  }

  bool Number(std::string_view key, std::string_view value, int64_t high, int64_t& into) {
    auto number = WholeNumber(value, 0, high);
    if (!number) return Fail(std::string(key) + " is a whole number from 0 to " + std::to_string(high));
    into = *number;
    return true;
  }

  bool Setting(const std::string& key, std::string_view value) {
    if (key == "TITLE") return Title(value);
    if (key == "CABRILLO") return CabrilloId(value);
    if (key == "KM_PER_DEGREE" || key == "EARTH_RADIUS") return Radius(key, value);
    if (key == "KM_ROUNDING") {
      return Choice(key, value, {{"DOWN", Rounding::Down}, {"NEAREST", Rounding::Nearest}, {"UP", Rounding::Up}},
                    rules_.KmRounding);
    }
    if (key == "KM_ADDED") return Number(key, value, MaxKmAdded, rules_.KmAdded);
    if (key == "KM_MINIMUM") return Number(key, value, MaxKmAdded, rules_.KmMinimum);
    if (key == "MULTIPLIER") return Multipliers(value);
    if (key == "MULTIPLIER_COUNT") {
      return Choice(key, value, {{"PER_BAND", MultiplierCount::PerBand}, {"ONCE", MultiplierCount::Once}}, rules_.Count);
    }
    if (key == "MULTIPLIER_POINTS") return Number(key, value, MaxFixed, rules_.MultiplierPoints);
    if (key == "SCORE") {
      return Choice(key, value, {{"PER_BAND", Combination::PerBand}, {"ALL_BANDS", Combination::AllBands}},
                    rules_.Combine);
    }
    if (key == "DUPLICATE") {
      return Choice(key, value, {{"BAND", Duplicates::Band}, {"BAND_MODE", Duplicates::BandMode}, {"BAND_SQUARE", Duplicates::BandSquare}}, rules_.Duplicate);
    }
    if (key == "STATION") {
      return Choice(key, value, {{"BASE_CALL", Stations::BaseCall}, {"WHOLE_CALL", Stations::WholeCall}},
                    rules_.Station);
    }
    if (key == "EXCHANGE") return Exchange(value);
    if (key == "CABRILLO_QSO") return CabrilloQso(value);
    return Fail("no such key " + key);
  }

  bool Title(std::string_view value) {
    if (value.size() > MaxTitleLength) return Fail("TITLE is longer than 60 characters");
    rules_.Title = std::string(value);
    return true;
  }

  bool CabrilloId(std::string_view value) {
    std::string id = Upper(value);
    if (!IsContestIdText(id)) return Fail("CABRILLO is one word of up to 25 of A-Z, 0-9 and - / _ .");
    rules_.CabrilloId = id;
    return true;
  }

  bool Radius(const std::string& key, std::string_view value) {
    bool perDegree = key == "KM_PER_DEGREE";
    if (keyLines_.contains(perDegree ? "EARTH_RADIUS" : "KM_PER_DEGREE")) {
      return Fail("KM_PER_DEGREE and EARTH_RADIUS say the same: give one of them");
    }
    auto number = perDegree ? DecimalNumber(value, 100, 120) : DecimalNumber(value, 6000, 6500);
    if (!number) return Fail(perDegree ? "KM_PER_DEGREE is a number from 100 to 120 (111.2)"
                                       : "EARTH_RADIUS is a number of km from 6000 to 6500 (6371)");
    rules_.KmPerDegree = perDegree ? *number : *number * std::numbers::pi / 180;
    return true;
  }

  bool Multipliers(std::string_view value) {
    std::vector<std::string> words = Words(value);
    rules_.Multipliers.clear();
    if (words.size() == 1 && words.front() == "NONE") return true;
    for (const std::string& word : words) {
      auto kind = Find(MultiplierWords, word);
      if (!kind) return Fail("MULTIPLIER is NONE or any of SQUARE, LOCATOR, DXCC, not " + word);
      if (rules_.HasMultiplier(*kind)) return Fail("MULTIPLIER names " + word + " twice");
      rules_.Multipliers.push_back(*kind);
    }
    return true;
  }

  bool Exchange(std::string_view value) {
    bool rs = false, serial = false;
    std::optional<LocatorNeeded> locator;
    for (const std::string& word : Words(value)) {
      bool twice = false;
      if (word == "RS") {
        twice = std::exchange(rs, true);
      } else if (word == "SERIAL") {
        twice = std::exchange(serial, true);
      } else if (word == "LOCATOR" || word == "SQUARE") {
        if (locator) return Fail("EXCHANGE has LOCATOR or SQUARE once");
        locator = word == "LOCATOR" ? LocatorNeeded::Full : LocatorNeeded::Square;
      } else {
        return Fail("EXCHANGE is made of RS, SERIAL and LOCATOR or SQUARE, not " + word);
      }
      if (twice) return Fail("EXCHANGE names " + word + " twice");
    }
    if (!locator) return Fail("EXCHANGE needs LOCATOR (six characters) or SQUARE (four are enough)");
    rules_.ExchangeRs = rs;
    rules_.ExchangeSerial = serial;
    rules_.Locator = *locator;
    return true;
  }

  bool CabrilloQso(std::string_view value) {
    rules_.CabrilloQso.clear();
    for (const std::string& word : Words(value)) {
      auto field = Find(CabrilloWords, word);
      if (!field) return Fail("CABRILLO_QSO has no field " + word);
      if (std::find(rules_.CabrilloQso.begin(), rules_.CabrilloQso.end(), *field) != rules_.CabrilloQso.end()) {
        return Fail("CABRILLO_QSO names " + word + " twice");
      }
      rules_.CabrilloQso.push_back(*field);
    }
    return true;
  }

  Rules& rules_;
  std::map<std::string, int> keyLines_;
  int line_ = 0;
  RulesError* error_ = nullptr;
};

// A byte that a plain text file of rules does not hold.
bool IsPlainText(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) {
    auto code = static_cast<unsigned char>(c);
    return c == '\t' || (code >= 32 && code < 127);
  });
}

}  // namespace

bool ParseRules(std::string_view text, std::string_view name, Rules& rules, RulesError& error) {
  if (text.size() > MaxFileSize) {
    error = {0, "the file is larger than 64 KiB"};
    return false;
  }
  Rules read;  // every key left out keeps the value of the Region 1 rules
  read.Name = std::string(name);
  Reader reader(read);
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    ++number;
    if (line.size() > MaxLineLength) {
      error = {number, "the line is longer than 200 characters"};
      return false;
    }
    if (!IsPlainText(line)) {
      error = {number, "the line holds a byte that is not plain text"};
      return false;
    }
    if (!reader.Line(number, line, error)) return false;
  }
  if (!reader.Whole(error)) return false;
  rules = std::move(read);
  return true;
}

std::string ErrorText(std::string_view fileName, const RulesError& error) {
  std::string where = std::string(fileName) + (error.Line > 0 ? " line " + std::to_string(error.Line) : "");
  return where + ": " + error.Reason;
}

std::string_view WordOf(CabrilloField field) {
  for (const auto& word : CabrilloWords) {
    if (word.value == field) return word.text;
  }
  return {};
}

std::string_view WordOf(MultiplierKind kind) {
  for (const auto& word : MultiplierWords) {
    if (word.value == kind) return word.text;
  }
  return {};
}

}  // namespace rules
