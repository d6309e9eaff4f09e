#include <vector>

#include "history/band_names.h"
#include "history/log_readers.h"
#include "history/text_fields.h"
#include "platform/text_lines.h"

namespace history {
namespace {

constexpr std::size_t DateField = 0, TimeField = 1, CallField = 2, WwlField = 9;

// The fields of a QSO record, separated by ";".
void SplitFields(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    auto semicolon = line.find(';');
    fields.push_back(line.substr(0, semicolon));
    if (semicolon == std::string_view::npos) return;
    line.remove_prefix(semicolon + 1);
  }
}

}  // namespace

std::string ReadEdi(std::string_view bytes, ContactSink& sink) {
  // What comes before the [REG1TEST] line (a mail's header) is no part of
  // the log.
  enum class Section { Header, Records, Other } section = Section::Other;
  std::string bandText;
  uint8_t bands = 0;
  std::vector<std::string_view> fields;
  platform::TextLines lines(WithoutByteOrderMark(bytes));
  for (std::string_view line; lines.Next(line);) {
    line = Trimmed(line);
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (StartsIgnoringCase(line, "[END")) break;
      section = StartsIgnoringCase(line, "[QSORecords") ? Section::Records
                : StartsIgnoringCase(line, "[REG1TEST")  ? Section::Header
                                                         : Section::Other;
      continue;
    }
    if (section == Section::Header) {
      auto equals = line.find('=');
      if (equals != std::string_view::npos && SameIgnoringCase(Trimmed(line.substr(0, equals)), "PBand")) {
        bandText = Trimmed(line.substr(equals + 1));
        int band = BandOfText(bandText);
        bands = band == 0 ? 0 : BandBit(band);
      }
    } else if (section == Section::Records) {
      SplitFields(line, fields);
      if (fields.size() <= WwlField) {
        sink.BadLine();
        continue;
      }
      FoundContact contact;
      contact.call = fields[CallField];
      contact.locator = fields[WwlField];
      contact.bands = bands;
      contact.time = ContactTimeShortYear(fields[DateField], fields[TimeField]);
      sink.Contact(contact);
    }
  }
  if (bandText.empty()) return "EDI without PBand";
  return "EDI " + bandText + (bands == 0 ? " (not a band of the logger)" : "");
}

}  // namespace history
