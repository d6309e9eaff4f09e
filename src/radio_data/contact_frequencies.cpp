/*
 * Reads and extends the contest's frequency file. Each line goes through ParseLine into three
 * tables: the frequency and the FM flag by band and contact number, and the last frequency by
 * band. A line that does not parse is skipped, so the lines after it still count. Writing only
 * appends: a correction is a further line for the same contact, which wins at the next reading.
 * ContactFrequencyLine and ParseLine must agree on the format.
 */
#include "radio_data/contact_frequencies.h"

#include "logbook/band_log.h"
#include "logbook/contest_header.h"
#include "platform/dos_files.h"
#include "platform/halt.h"
#include "radio_data/band_plan.h"

namespace radio {
namespace {

// The digit limit keeps the value far from overflow. Signs, blanks and an empty text (two spaces
// in a row in the line) are refused.
std::optional<int64_t> Number(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

struct ParsedLine {
  std::pair<int, int> contact;  // band, number
  int64_t hz = 0;
  bool fm = false;
};

// "LABEL NR HZ", or "LABEL NR HZ FM"; nothing for a line that is not
// exactly that, or whose frequency is not on its band (a line cut short has
// fewer digits, and no band holds frequencies of two lengths).
std::optional<ParsedLine> ParseLine(std::string_view line) {
  auto first = line.find(' ');
  auto second = first == std::string_view::npos ? std::string_view::npos : line.find(' ', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  auto third = line.find(' ', second + 1);
  bool fm = third != std::string_view::npos;
  // After a third space only exactly "FM" will do, so a line cut to "F" or ending in a blank is
  // left out whole.
  if (fm && line.substr(third + 1) != "FM") return std::nullopt;
  int band = BandOfLabel(line.substr(0, first));
  auto contact = Number(line.substr(first + 1, second - first - 1), 4);
  auto hz = Number(line.substr(second + 1, fm ? third - second - 1 : std::string_view::npos), 12);
  if (band == 0 || !contact || *contact < 1 || *contact > core::MaxLogCapacity || !hz) return std::nullopt;
  // "144 12 14430000", one digit short, would be 14.43 MHz and is dropped here.
  if (!OnBand(band, *hz)) return std::nullopt;
  return ParsedLine{{band, static_cast<int>(*contact)}, *hz, fm};
}

}  // namespace

std::string ContactFrequencyFileName() { return core::ContestName.Str() + ".FRQ"; }

std::string ContactFrequencyLine(int band, int contact, int64_t hz, bool fm) {
  return std::string(core::BandTable[band].Label) + " " + std::to_string(contact) + " " + std::to_string(hz) +
         (fm ? " FM" : "");
}

bool IsFmRigMode(std::string_view rigMode) { return rigMode == "FM" || rigMode == "FMN" || rigMode == "WFM"; }

ContactFrequencies ContactFrequencies::Parse(std::string_view bytes) {
  platform::TextReader reader = platform::TextReader::FromBytes(std::string(bytes));
  return FromReader(reader);
}

ContactFrequencies ContactFrequencies::FromReader(platform::TextReader& reader) {
  ContactFrequencies frequencies;
  for (std::string line; reader.ReadLine(line);) {
    auto parsed = ParseLine(line);
    if (!parsed) continue;
    frequencies.byContact_[parsed->contact] = parsed->hz;
    // Written for lines without FM too: a later line must be able to clear the flag an earlier one
    // set.
    frequencies.fm_[parsed->contact] = parsed->fm;
    // Goes by the order of the lines, not by the contact numbers.
    frequencies.lastOnBand_[static_cast<std::size_t>(parsed->contact.first)] = parsed->hz;
  }
  return frequencies;
}

ContactFrequencies ContactFrequencies::Read() {
  std::string name = ContactFrequencyFileName();
  if (!platform::FileExists(name)) return {};
  platform::TextReader reader = platform::TextReader::Open(name);
  return FromReader(reader);
}

std::optional<int64_t> ContactFrequencies::Of(int band, int contact) const {
  auto found = byContact_.find({band, contact});
  if (found == byContact_.end()) return std::nullopt;
  return found->second;
}

// A contact without a line counts as not in FM.
bool ContactFrequencies::IsFm(int band, int contact) const {
  auto found = fm_.find({band, contact});
  return found != fm_.end() && found->second;
}

std::optional<std::string> ContactFrequencies::MegahertzTextOf(int band, int contact) const {
  auto hz = Of(band, contact);
  if (!hz) return std::nullopt;
  return MegahertzText(*hz);
}

int64_t ContactFrequencies::LastOnBand(int band) const {
  return band >= 1 && band <= core::BandCount ? lastOnBand_[static_cast<std::size_t>(band)] : 0;
}

// The open, the check of the ending, the write and the sync run as one file operation; reason is
// set only when it fails.
bool AppendContactFrequency(int band, int contact, int64_t hz, std::string& reason, bool fm) {
  std::string name = ContactFrequencyFileName();
  std::optional<platform::FileFailure> failure = platform::TryFileOperation([&](platform::FileWrites& writes) {
    auto file = writes.Open(name);
    uint64_t size = file.Size();
    std::string bytes;
    // A file that does not end with CR LF (a write cut short) gets that
    // line ended first, so the new one stands alone.
    if (size > 0) {
      char end[2] = {0, 0};
      // A file of a single byte is read from its start; that gives fewer than 2 bytes, so it
      // counts as not ended and gets its CR LF.
      file.Seek(size >= 2 ? size - 2 : 0);
      if (file.Read(end, 2) != 2 || end[0] != '\r' || end[1] != '\n') bytes = "\r\n";
    }
    bytes += ContactFrequencyLine(band, contact, hz, fm) + "\r\n";
    // Sets the write position to the size taken at the start, wherever the check above left it.
    file.Seek(size);
    file.Write(bytes.data(), bytes.size());
    file.Sync();
    file.Close();
  });
  if (failure) reason = failure->Text();
  return !failure;
}

}  // namespace radio
