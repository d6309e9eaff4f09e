#pragma once
// The text forms the printable log and the report share, and the text file
// they are built in before it goes to disk in one piece.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "logbook/qso_record.h"
#include "platform/file_writes.h"

namespace reports {

// The band's name in titles and page headers (followed there by "Hz"):
// "50M", "144M", "432M", "1.2G", "2.3G", "3.4G", "5.6G", "10 G".
std::string_view BandName(int band);

// DD-MM-YY from a date of six digits DDMMYY; eight blanks for anything else
// (a contact without a date, a damaged record), so the columns stay put.
std::string DateText(std::string_view date);
// DateText of contact i (from 1) of the records, blank when there is no contact i.
std::string ContactDateText(std::span<const core::QsoRecord> records, int index);


// A text file for the printer, built whole in memory: lines ended by CR LF.
// A byte below 32 or 127 inside a line (a damaged record or parameter file)
// is written as "?", so no stray control byte moves the printer's paper or
// breaks a line.
class PrintedText {
 public:
  void Line(std::string_view text = {});
  void EmptyLines(int count);
  // A line holding only the form feed: the printer's next page.
  void FormFeed();
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Writes the text as the file of that name in the working directory, which
// it replaces only once the whole text is on disk.
void WriteTextFile(platform::FileWrites& writes, std::string_view name, const PrintedText& text);

}  // namespace reports
