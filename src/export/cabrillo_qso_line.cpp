#include "export/cabrillo_qso_line.h"

#include "export/export_text.h"
#include "logbook/contest_header.h"
#include "rules/chosen_rules.h"
#include "screen/text_helpers.h"

namespace exports {
namespace {

// Column widths of the QSO line.
constexpr std::size_t BandColumn = 5;
constexpr std::size_t TimeColumn = 4;
constexpr std::size_t CallColumn = 13;
constexpr std::size_t ReportColumn = 3;
constexpr std::size_t SerialColumn = 6;
constexpr std::size_t LocatorColumn = 6;
constexpr std::size_t SquareLength = 4;

// A value of a QSO line: ASCII, no blanks, "-" for nothing.
std::string Token(std::string_view text) {
  std::string token = AsciiText(WithoutBlanks(text));
  return token.empty() ? "-" : token;
}

std::string RightAligned(std::string_view value, std::size_t width) {
  std::string text;
  if (value.size() < width) text.assign(width - value.size(), ' ');
  return text + std::string(value);
}

// yyyy-mm-dd from the DDMMYY of a contact (years above 90 in the 1900s).
std::string CabrilloDate(std::string_view ddmmyy) {
  auto full = FullDate(ddmmyy);
  if (!full) return "0000-00-00";
  return full->substr(0, 4) + "-" + full->substr(4, 2) + "-" + full->substr(6, 2);
}

std::string_view ModeToken(ContactMode mode) {
  switch (mode) {
    case ContactMode::Ssb: return "PH";
    case ContactMode::Fm: return "FM";
    case ContactMode::Cw: break;
  }
  return "CW";
}

// The locator received, or "-" when it was marked invalid.
std::string_view ReceivedLocator(const core::QsoRecord& record) {
  return record.Loc == core::InvalidLocatorMark ? std::string_view() : record.Loc.View();
}

struct Column {
  std::string value;
  std::size_t width;
};

Column ColumnOf(rules::CabrilloField field, const core::QsoRecord& record, int band, ContactMode mode) {
  using enum rules::CabrilloField;
  switch (field) {
    case Freq: return {RightAligned(CabrilloBands[band].QsoToken, BandColumn), BandColumn};
    case Mode: return {std::string(ModeToken(mode)), 2};
    case Date: return {CabrilloDate(record.Date), 10};
    case Time: return {Token(record.Utc), TimeColumn};
    case MyCall: return {Token(core::OwnCall), CallColumn};
    case RsSent: return {Token(record.Rs), ReportColumn};
    case SerialSent: return {Token(core::SerialSentText(record)), SerialColumn};
    case MyLocator: return {Token(core::OwnLocator), LocatorColumn};
    case MySquare: return {Token(core::OwnLocator.View().substr(0, SquareLength)), LocatorColumn};
    case Call: return {Token(record.Call), CallColumn};
    case RsReceived: return {Token(record.Rr), ReportColumn};
    case SerialReceived: return {Token(record.Nrr), SerialColumn};
    case Locator: return {Token(ReceivedLocator(record)), LocatorColumn};
    case Square: return {Token(ReceivedLocator(record).substr(0, SquareLength)), LocatorColumn};
  }
  return {"-", 1};
}

}  // namespace

std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                            ContactMode mode, std::span<const rules::CabrilloField> fields) {
  bool invalid = contactClass == reports::ContactClass::Invalid;
  std::string line = invalid ? "X-QSO: " : "QSO: ";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    Column column = ColumnOf(fields[i], record, band, mode);
    bool last = i + 1 == fields.size();
    line += last ? column.value : screen::Padded(column.value, column.width) + " ";
  }
  return line;
}

std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass,
                            ContactMode mode) {
  return CabrilloQsoLine(record, band, contactClass, mode, rules::Current().CabrilloQso);
}

std::string CabrilloQsoLine(const core::QsoRecord& record, int band, reports::ContactClass contactClass) {
  return CabrilloQsoLine(record, band, contactClass, ContactModeOf(record, false));
}

}  // namespace exports
