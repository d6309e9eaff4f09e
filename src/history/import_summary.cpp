#include "history/import_summary.h"

namespace history {
namespace {

constexpr std::string_view SkipNames[SkipKinds] = {"", "bad call", "no locator", "bad locator", "no band",
                                                   "band not chosen"};

std::string Count(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string SkippedText(const FileCounts& counts) {
  std::string text = std::to_string(counts.Skipped()) + " skipped";
  if (counts.Skipped() == 0) return text;
  std::string why;
  for (int kind = 1; kind < SkipKinds; ++kind) {
    if (counts.skipped[kind] == 0) continue;
    why += (why.empty() ? "" : ", ") + std::to_string(counts.skipped[kind]) + " " + std::string(SkipNames[kind]);
  }
  if (counts.badLines != 0) why += (why.empty() ? "" : ", ") + Count(counts.badLines, "bad line", "bad lines");
  return text + " (" + why + ")";
}

}  // namespace

std::size_t FileCounts::Skipped() const {
  std::size_t sum = badLines;
  for (int kind = 1; kind < SkipKinds; ++kind) sum += skipped[kind];
  return sum;
}

FileCounts& FileCounts::operator+=(const FileCounts& other) {
  contacts += other.contacts;
  added += other.added;
  bandsAdded += other.bandsAdded;
  badLines += other.badLines;
  for (int kind = 0; kind < SkipKinds; ++kind) skipped[kind] += other.skipped[kind];
  return *this;
}

std::string Printable(std::string_view text, bool fromFile) {
  std::string shown(text);
  for (char& c : shown) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || (fromFile && byte > 127)) c = '?';
  }
  return shown;
}

std::string FileLine(std::string_view name, std::string_view description, bool stations, const FileCounts& counts) {
  return Printable(name, false) + ": " + Printable(description, true) + ": " +
         (stations ? Count(counts.contacts, "station", "stations") : Count(counts.contacts, "contact", "contacts")) +
         ", " + Count(counts.added, "new entry", "new entries") + ", " +
         Count(counts.bandsAdded, "band", "bands") + " added to known entries, " + SkippedText(counts);
}

std::string RefusedLine(std::string_view name, std::string_view reason) {
  return Printable(name, false) + ": not imported: " + Printable(reason, true);
}

std::string TotalLine(std::size_t files, std::size_t refused, const FileCounts& total) {
  std::string line = Count(files, "file", "files");
  if (refused != 0) line += " (" + std::to_string(refused) + " not imported)";
  return line + ": " + Count(total.contacts, "contact", "contacts") + ", " +
         Count(total.added, "new entry", "new entries") + ", " + Count(total.bandsAdded, "band", "bands") +
         " added to known entries, " + std::to_string(total.Skipped()) + " skipped.";
}

std::string DatabaseLine(std::size_t entries, std::size_t capacity, bool changed) {
  std::string line = std::string(changed ? "CALL_LOC.DAT now holds " : "CALL_LOC.DAT is unchanged: ") +
                     Count(entries, "entry", "entries") + "; the logger loads up to " + std::to_string(capacity);
  if (entries <= capacity) return line + ".";
  return line + ", the most recently worked first: the other " + std::to_string(entries - capacity) +
         " stay in the file, not loaded, listed in " + std::string(LeftOutFileName) + ".";
}

std::string LeftOutText(const std::vector<LeftOutEntry>& entries) {
  std::string text;
  for (const LeftOutEntry& entry : entries) {
    std::string day = "-";
    if (entry.time > 0) {
      std::string digits = std::to_string(entry.time);  // YYYYMMDDHHMM
      if (digits.size() == 12) day = digits.substr(0, 4) + "-" + digits.substr(4, 2) + "-" + digits.substr(6, 2);
    }
    text += Printable(entry.call, true) + " " + Printable(entry.locator, true) + " " + day + "\r\n";
  }
  return text;
}

}  // namespace history
