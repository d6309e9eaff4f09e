#include "reports/print_texts.h"

#include <algorithm>

#include "platform/dos_files.h"

namespace reports {

std::string_view BandName(int band) {
  constexpr std::string_view names[] = {"", "50M", "144M", "432M", "1.2G", "2.3G", "3.4G", "5.6G", "10 G"};
  return band >= 1 && band <= 8 ? names[band] : names[0];
}

std::string DateText(std::string_view date) {
  bool sixDigits =
      date.size() == 6 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!sixDigits) return std::string(8, ' ');
  return std::string(date.substr(0, 2)) + "-" + std::string(date.substr(2, 2)) + "-" + std::string(date.substr(4, 2));
}

std::string ContactDateText(std::span<const core::QsoRecord> records, int index) {
  if (index < 1 || static_cast<std::size_t>(index) > records.size()) return DateText({});
  return DateText(records[static_cast<std::size_t>(index - 1)].Date.View());
}

void PrintedText::Line(std::string_view text) {
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    bytes_ += byte < 32 || byte == 127 ? '?' : c;
  }
  bytes_ += "\r\n";
}

void PrintedText::EmptyLines(int count) {
  for (int i = 0; i < count; ++i) bytes_ += "\r\n";
}

void PrintedText::FormFeed() { bytes_ += "\f\r\n"; }

void WriteTextFile(platform::FileWrites& writes, std::string_view name, const PrintedText& text) {
  platform::ReplacementFile file = writes.Replace(name);
  file.Write(text.Bytes());
  file.Commit();
}

}  // namespace reports
