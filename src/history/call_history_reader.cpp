// Call-history files of the other contest programs: comma-separated (or
// semicolon-separated) lines, "#" comment lines, and one "!!Order!!" line
// that names the columns of the lines after it.
#include <array>
#include <vector>

#include "history/band_names.h"
#include "history/log_readers.h"
#include "history/text_fields.h"
#include "platform/text_lines.h"

namespace history {
namespace {

constexpr std::size_t NoColumn = static_cast<std::size_t>(-1);

// The names the locator column goes by, the most telling first.
constexpr std::array<std::string_view, 7> LocatorColumns = {"Grid", "Gridsquare", "Locator", "WWL", "Loc", "Loc1",
                                                            "Exch1"};

void SplitFields(std::string_view line, char separator, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    auto at = line.find(separator);
    std::string_view field = Trimmed(line.substr(0, at));
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"') field = field.substr(1, field.size() - 2);
    fields.push_back(field);
    if (at == std::string_view::npos) return;
    line.remove_prefix(at + 1);
  }
}

std::size_t ColumnNamed(const std::vector<std::string_view>& names, std::string_view wanted) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (SameIgnoringCase(names[i], wanted)) return i;
  }
  return NoColumn;
}

}  // namespace

bool ReadCallHistory(std::string_view bytes, ContactSink& sink, std::string& description) {
  platform::TextLines lines(WithoutByteOrderMark(bytes));
  std::vector<std::string_view> names, fields;
  char separator = ',';
  std::size_t callColumn = NoColumn, locatorColumn = NoColumn, bandsColumn = NoColumn;
  std::string_view locatorName;
  bool seenOrder = false;
  for (std::string_view line; lines.Next(line);) {
    line = Trimmed(line);
    if (line.empty() || line.front() == '#') continue;
    if (StartsIgnoringCase(line, "!!Order!!")) {
      if (line.size() > 9) separator = line[9] == ';' ? ';' : ',';
      SplitFields(line, separator, names);
      names.erase(names.begin());  // the "!!Order!!" itself: the columns follow
      callColumn = ColumnNamed(names, "Call");
      locatorColumn = NoColumn;
      for (std::string_view name : LocatorColumns) {
        if ((locatorColumn = ColumnNamed(names, name)) != NoColumn) {
          locatorName = names[locatorColumn];
          break;
        }
      }
      bandsColumn = ColumnNamed(names, "UserText");
      // Only the first such line can refuse the file, before any station
      // was taken from it; under a later one the lines count as bad.
      if (!seenOrder && (callColumn == NoColumn || locatorColumn == NoColumn)) {
        description = callColumn == NoColumn ? "a call-history file without a Call column"
                                             : "a call-history file without a locator column (Grid, Loc1, Exch1 ...)";
        return false;
      }
      seenOrder = true;
      continue;
    }
    if (line.substr(0, 2) == "!!") continue;  // another directive
    SplitFields(line, separator, fields);
    if (fields.size() <= callColumn) {
      sink.BadLine();
      continue;
    }
    FoundContact station;
    station.call = fields[callColumn];
    station.locator = locatorColumn < fields.size() ? fields[locatorColumn] : std::string_view{};
    station.needsBand = false;
    uint8_t bands = 0;
    if (bandsColumn < fields.size() && BandsOfLabels(fields[bandsColumn], bands)) station.bands = bands;
    sink.Contact(station);
  }
  description = "call history (locator column " + std::string(locatorName) + ")";
  return true;
}

}  // namespace history
